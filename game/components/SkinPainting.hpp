#pragma once

class VisualsConfig;
namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

// Painting a skin onto what shows it: the board's balls and the previews of the shop, the gifts
// and the settings.
namespace SkinPainting {

// Paints one ball as palette entry `index` of a ball skin, with that entry's symbol or none; an
// index the skin lacks paints nothing.
void PaintBall(engine::MeshRenderer* renderer, const VisualsConfig& skin, int index, bool symbols);

// A skin preview: children are balls of colour 0, 1, ..., with their colours' symbols as the
// player's settings say, or as `symbols` says; a plane preview's mesh is on the preview or below
// it.
void PaintPreview(engine::GameObject* preview, const VisualsConfig* skin);
void PaintPreview(engine::GameObject* preview, const VisualsConfig* skin, bool symbols);

}  // namespace SkinPainting
