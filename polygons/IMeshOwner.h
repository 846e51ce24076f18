#pragma once
// The identity under which something (the polygon graphic) holds a claim on
// a cached mesh. The cache only compares owners by address: it never calls,
// copies or deletes them.
//
// An owner must release its claim (MeshCache::RemoveMesh) before it is
// destroyed; otherwise the entry stays cached under a dead address, and a
// later object at that address would inherit the claim.

namespace QModules::ProceduralPolygons {

class IMeshOwner {
protected:
    IMeshOwner() = default;
    IMeshOwner(const IMeshOwner&) = default;
    IMeshOwner& operator=(const IMeshOwner&) = default;
    // Never deleted through this type.
    ~IMeshOwner() = default;
};

}  // namespace QModules::ProceduralPolygons
