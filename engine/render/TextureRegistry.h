#pragma once
// TextureRegistry: the process's images, kept on the CPU side and uploaded
// by the backend when first drawn or when changed (their version grows).
// Main thread only. Pixels are straight-alpha RGBA, 8 bits per channel, rows
// top to bottom. Id 0 is the 1 x 1 white texture and cannot be released.
//
// The atlas: every image that fits is also copied onto a shared page (an
// image of its own in the registry), its edge pixels repeated one pixel
// outwards so that filtering at its border reads what clamping would. The
// DrawList draws such an image from its page (see `placement`), so sprites,
// texts and untextured shapes of a frame share one texture and batch into
// few draw calls. Larger images stay textures of their own. A page records
// the rectangles written to it since the backend last uploaded it, so a
// changed text costs an upload of its own pixels, not the page's.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/DrawList.h"

namespace Engine::Render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t version = 1;
};

// Where an image lies on its atlas page: the page's texture and the image's
// rectangle in the page's 0..1 texture coordinates (v down).
struct AtlasPlacement {
    TextureId page = kWhiteTexture;
    Rect uv;
};

class TextureRegistry {
public:
    // Pages are square, this many pixels a side.
    static constexpr int kPageSize = 2048;

    static TextureRegistry& Instance();

    [[nodiscard]] TextureId Create(Image image);
    // Replaces the pixels (any size); the backend re-uploads.
    void Update(TextureId id, Image image);
    void Release(TextureId id);
    [[nodiscard]] const Image* Find(TextureId id) const;

    // The image's place on a page; nullptr for pages themselves, images too
    // large for a page and unknown ids.
    [[nodiscard]] const AtlasPlacement* placement(TextureId id) const {
        const auto it = m_placements.find(id);
        return it == m_placements.end() ? nullptr : &it->second.placement;
    }
    [[nodiscard]] std::size_t pageCount() const { return m_pages.size(); }

    // The rectangles of `id` written since `version` (the one the caller
    // last uploaded), appended to `out`; false when the caller must upload
    // the whole image instead (a whole new image, or too many changes).
    bool ChangedSince(TextureId id, std::uint64_t version, std::vector<PixelRect>& out) const;

private:
    struct Page {
        TextureId texture;
        AtlasPacker packer{kPageSize, kPageSize};
        std::uint64_t wholeVersion = 1;  // the last version that changed the whole page
        std::vector<std::pair<std::uint64_t, PixelRect>> writes;  // after wholeVersion
    };
    struct Placed {
        AtlasPlacement placement;
        std::size_t page;
        PixelRect rect;  // on the page, with the repeated border
    };

    TextureRegistry();
    void Place(TextureId id, const Image& image);
    void Unplace(TextureId id);
    Page& NewPage();

    std::unordered_map<TextureId, Image> m_images;
    std::unordered_map<TextureId, Placed> m_placements;
    std::vector<Page> m_pages;
    TextureId m_nextId = 1;
};

}  // namespace Engine::Render
