/*
 * Stores images by id and also packs a bordered copy of each one that fits into large shared
 * pages, which are themselves images in the same map. Create, Update and Release keep images and
 * placements in step through Place and Unplace. Each placement raises the page's version and
 * records the rectangle written, so that ChangedSince can tell a caller which parts of a page to
 * copy again.
 */
#include "engine/render/TextureRegistry.h"

#include <algorithm>
#include <cstring>

namespace Engine::Render {
namespace {

// The repeated border around each image on a page.
constexpr int kBorder = 1;
// Rectangle writes a page remembers before the next upload takes it whole.
constexpr std::size_t kRememberedWrites = 64;

// Copies `image` onto `page` at `rect` (which has the border), repeating the
// image's edge pixels into the border.
void Blit(const Image& image, Image& page, const PixelRect& rect) {
    for (int y = 0; y < rect.height; ++y) {
        // Clamping repeats the first and last rows: for an image 2 high, the four target rows read
        // source rows 0, 0, 1 and 1. The border keeps filtering at an image's edge from mixing in
        // its neighbour.
        const int sourceY = std::clamp(y - kBorder, 0, image.height - 1);
        const std::uint8_t* source = image.rgba.data() + static_cast<std::size_t>(sourceY) * image.width * 4;
        std::uint8_t* target = page.rgba.data() + (static_cast<std::size_t>(rect.y + y) * page.width + rect.x) * 4;
        std::memcpy(target + kBorder * 4, source, static_cast<std::size_t>(image.width) * 4);
        for (int b = 0; b < kBorder; ++b) {
            std::memcpy(target + b * 4, source, 4);
            std::memcpy(target + (kBorder + image.width + b) * 4, source + (image.width - 1) * 4, 4);
        }
    }
}

}  // namespace

TextureRegistry& TextureRegistry::Instance() {
    static TextureRegistry registry;
    return registry;
}

TextureRegistry::TextureRegistry() {
    Image white{1, 1, {255, 255, 255, 255}, 1};
    // Placed by hand because its id is fixed and not drawn from the counter.
    Place(kWhiteTexture, white);
    m_images.emplace(kWhiteTexture, std::move(white));
}

TextureId TextureRegistry::Create(Image image) {
    // Placing may draw another id for a new page, so successive images need not have successive
    // ids.
    const TextureId id = m_nextId++;
    Place(id, image);
    m_images.emplace(id, std::move(image));
    return id;
}

void TextureRegistry::Update(TextureId id, Image image) {
    const auto it = m_images.find(id);
    if (it == m_images.end()) return;
    // Continues the old count, whatever version the caller's image had, so the change shows as a
    // higher number.
    image.version = it->second.version + 1;
    Unplace(id);
    Place(id, image);
    it->second = std::move(image);
}

void TextureRegistry::Release(TextureId id) {
    // The white texture stays for good, as default sprites and empty texts refer to it.
    if (id == kWhiteTexture) return;
    Unplace(id);
    m_images.erase(id);
}

// The pointer leads to the stored image and must not be used after the id is released.
const Image* TextureRegistry::Find(TextureId id) const {
    const auto it = m_images.find(id);
    return it == m_images.end() ? nullptr : &it->second;
}

// Here id names a page. False means the page is unknown or must be taken whole; true with nothing
// added means it is up to date. With wholeVersion 5 and writes at 6 and 7, version 6 yields the
// last write and version 4 yields false.
bool TextureRegistry::ChangedSince(TextureId id, std::uint64_t version, std::vector<PixelRect>& out) const {
    const auto page = std::find_if(m_pages.begin(), m_pages.end(), [id](const Page& p) { return p.texture == id; });
    if (page == m_pages.end() || version < page->wholeVersion) return false;
    for (const auto& [written, rect] : page->writes) {
        if (written > version) out.push_back(rect);
    }
    return true;
}

void TextureRegistry::Place(TextureId id, const Image& image) {
    const int width = image.width + 2 * kBorder;
    const int height = image.height + 2 * kBorder;
    // An image that is empty or too large with its border gets no placement, but Find still
    // returns it.
    if (image.width < 1 || image.height < 1 || width > kPageSize || height > kPageSize) return;
    std::size_t index = 0;
    std::optional<PixelRect> rect;
    for (; index < m_pages.size() && !rect; ++index) rect = m_pages[index].packer.Allocate(width, height);
    if (!rect) {
        rect = NewPage().packer.Allocate(width, height);
        index = m_pages.size();
    }
    // The loop steps once more after a successful allocation, and the new page branch sets the
    // count of pages, so both arrive one past the page used.
    --index;
    Page& page = m_pages[index];
    Image& pixels = m_images.at(page.texture);
    Blit(image, pixels, *rect);
    ++pixels.version;
    // With the list full, this write is not recorded: wholeVersion moves up to it, and readers
    // with an older version take the whole page.
    if (page.writes.size() == kRememberedWrites) {
        page.writes.clear();
        page.wholeVersion = pixels.version;
    } else {
        page.writes.emplace_back(pixels.version, *rect);
    }
    constexpr auto kSize = static_cast<float>(kPageSize);
    // Leaves out the border, so the coordinates cover just the image's own pixels.
    const Rect uv{static_cast<float>(rect->x + kBorder) / kSize, static_cast<float>(rect->y + kBorder) / kSize,
                  static_cast<float>(image.width) / kSize, static_cast<float>(image.height) / kSize};
    m_placements[id] = {{page.texture, uv}, index, *rect};
}

void TextureRegistry::Unplace(TextureId id) {
    const auto it = m_placements.find(id);
    if (it == m_placements.end()) return;
    // Frees the rectangle with its border, just as it was allocated. The old pixels stay on the
    // page until a later placement overwrites them.
    m_pages[it->second.page].packer.Free(it->second.rect);
    m_placements.erase(it);
}

TextureRegistry::Page& TextureRegistry::NewPage() {
    const TextureId texture = m_nextId++;
    m_images.emplace(texture, Image{kPageSize, kPageSize, std::vector<std::uint8_t>(std::size_t{kPageSize} * kPageSize * 4), 1});
    Page& page = m_pages.emplace_back();
    page.texture = texture;
    // Equals the new image's version, so a reader that starts at 0 is told to take the whole page.
    page.wholeVersion = 1;
    return page;
}

}  // namespace Engine::Render
