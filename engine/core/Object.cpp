/*
 * Hands each object the next id and marks it dead on destruction.
 */
#include "engine/core/Object.h"

namespace Engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : m_liveness(std::make_shared<detail::Liveness>()), m_instanceId(g_nextInstanceId++) {}

Object::~Object() { m_liveness->alive = false; }

}  // namespace Engine
