#include "engine/render/TextureRegistry.h"

namespace Engine::Render {

TextureRegistry& TextureRegistry::Instance() {
    static TextureRegistry registry;
    return registry;
}

TextureRegistry::TextureRegistry() { m_images.emplace(kWhiteTexture, Image{1, 1, {255, 255, 255, 255}, 1}); }

TextureId TextureRegistry::Create(Image image) {
    const TextureId id = m_nextId++;
    m_images.emplace(id, std::move(image));
    return id;
}

void TextureRegistry::Update(TextureId id, Image image) {
    const auto it = m_images.find(id);
    if (it == m_images.end()) return;
    image.version = it->second.version + 1;
    it->second = std::move(image);
}

void TextureRegistry::Release(TextureId id) {
    if (id != kWhiteTexture) m_images.erase(id);
}

const Image* TextureRegistry::Find(TextureId id) const {
    const auto it = m_images.find(id);
    return it == m_images.end() ? nullptr : &it->second;
}

}  // namespace Engine::Render
