// Batching of triangles: consecutive draws with the same texture and blend mode reach
// the renderer as one SDL_RenderGeometry call.

#include <vector>

#include "framework/drawing.h"
#include "framework/sdl_context.h"

namespace {

// All queued triangles share one texture and blend; indices point into `vertices` of the whole
// batch.
struct Batch {
  SDL_Texture* texture = nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

Batch& Pending() {
  static Batch* batch = new Batch;  // lives to the very end of the process
  return *batch;
}

}  // namespace

void QueueTriangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices,
                    int vertex_count, const int* indices, int index_count) {
  Batch& batch = Pending();
  // A different texture or blend sends what is queued first; an empty batch takes the new settings
  // without a flush.
  if (!batch.indices.empty() && (batch.texture != texture || batch.blend != blend)) {
    FlushDrawing();
  }
  batch.texture = texture;
  batch.blend = blend;
  // A submission's indices count from its own first vertex: with 4 vertices queued, indices 0..3
  // become 4..7.
  const int base = static_cast<int>(batch.vertices.size());
  batch.vertices.insert(batch.vertices.end(), vertices, vertices + vertex_count);
  for (int i = 0; i < index_count; ++i) batch.indices.push_back(base + indices[i]);
}

void FlushDrawing() {
  Batch& batch = Pending();
  if (batch.indices.empty()) return;
  SDL_Renderer* renderer = Display().renderer;
  // Without a renderer the batch is still cleared below, so nothing piles up.
  if (renderer) {
    if (batch.texture) {
      // Textured geometry blends by the texture's mode, flat geometry by the renderer's draw mode.
      SDL_SetTextureBlendMode(batch.texture, batch.blend);
    } else {
      SDL_SetRenderDrawBlendMode(renderer, batch.blend);
    }
    SDL_RenderGeometry(renderer, batch.texture, batch.vertices.data(),
                       static_cast<int>(batch.vertices.size()), batch.indices.data(),
                       static_cast<int>(batch.indices.size()));
  }
  batch.vertices.clear();
  batch.indices.clear();
}
