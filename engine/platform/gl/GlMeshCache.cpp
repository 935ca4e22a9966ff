/*
 * Builds a mesh's geometry the first time its instance id is asked for; later calls find its
 * place, which stays valid as meshes_ only grows.
 */
#include "engine/platform/gl/GlMeshCache.hpp"

#include "engine/platform/gl/MeshGeometry.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

uint32_t GlMeshCache::IndexOf(const Mesh& mesh) {
    auto found = index_.find(mesh.GetInstanceID());
    if (found == index_.end()) {
        meshes_.push_back(std::make_unique<GlMesh>(MeshGeometry::Build(mesh)));
        found =
            index_.emplace(mesh.GetInstanceID(), static_cast<uint32_t>(meshes_.size() - 1)).first;
    }
    return found->second;
}

}  // namespace engine
