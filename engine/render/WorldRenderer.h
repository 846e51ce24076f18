#pragma once
// WorldRenderer: the draw producer of the world. Holds the enabled cameras
// and renderers and, each rendered frame, draws the renderers through the
// main camera in draw order (see Renderer). Owned by the RenderSystem;
// cameras and renderers add and remove themselves as they are enabled and
// disabled, so the world never holds a disabled or destroyed one.

#include <vector>

#include "engine/render/DrawList.h"

namespace Engine::Render {

class Camera;
class Renderer;

class WorldRenderer final : public IDrawProducer {
public:
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);

    [[nodiscard]] Camera* mainCamera() const;
    [[nodiscard]] std::size_t rendererCount() const { return m_renderers.size(); }

    void Draw(DrawList& list, Vector2 screenSize) override;

private:
    struct SortKey {
        int order;
        float depth;
        int id;
        Renderer* renderer;
    };

    std::vector<Renderer*> m_renderers;  // in the last frame's draw order, then the ones added since
    // The frame's keys in draw order, and the two parts they are sorted
    // from; kept to reuse their storage.
    std::vector<SortKey> m_keys;
    std::vector<SortKey> m_inOrder;
    std::vector<SortKey> m_outOfOrder;
    std::vector<Camera*> m_cameras;
};

}  // namespace Engine::Render
