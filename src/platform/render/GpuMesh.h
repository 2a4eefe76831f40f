#pragma once

#include "platform/geometry/MeshData.h"
#include "platform/render/DrawList.h"

#include <vector>

namespace sr {

// A mesh's vertices and indices in GL buffers, with a buffer of per-instance
// data (model matrix and colour) so one call draws every object of a batch.
// Needs a current GL context for its whole life.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Uploads the instances and draws them all; returns the triangles drawn.
    std::size_t Draw(const std::vector<DrawInstance>& instances);

private:
    unsigned vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0;
    int indexCount_ = 0;
    std::size_t instanceCapacity_ = 0;
};

}  // namespace sr
