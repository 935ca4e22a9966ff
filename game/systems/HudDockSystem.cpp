/*
 * Sizes the dock from the board's projected near edge, at init and again whenever the screen's
 * pixel size differs from the one last fitted. The edge is measured through the camera, converted
 * to canvas units, raised by the overlap and clamped, and the tutorial's dock area copies the
 * result. The plane and the camera must be in place before the fit, or the edge counts as 0.
 */
#include "game/systems/HudDockSystem.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/UIManager.hpp"
#include "game/ui/TutorialUIScreen.hpp"

void HudDockSystem::OnInit() {
    tutorial = Zolvan::UIManager::GetUIScreen<TutorialUIScreen>();
    Fit();
}

void HudDockSystem::OnRun() {
    const engine::Screen& shape = engine::World::Current().screen();
    if (glm::ivec2(shape.width, shape.height) != fittedFor_) {
        Fit();
    }
}

float HudDockSystem::BoardEdgeHeight() const {
    if (!game->plane || !game->camera) {
        return 0.0f;
    }
    const auto* renderer = game->plane->GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->mesh) {
        return 0.0f;
    }
    // The board's edges across the view; the one lower on the screen is the near one.
    const float half = renderer->mesh->depth * 0.5f;
    const engine::Transform* board = game->plane->transform();
    // Screen y grows downward here, so the larger value is the lower edge.
    float lowest = 0.0f;
    for (float z : {-half, half}) {
        glm::vec2 point = game->camera->WorldToScreenPoint(board->TransformPoint({0.0f, 0.0f, z}));
        lowest = std::max(lowest, point.y);
    }
    const engine::Canvas::Rect safe = engine::Canvas::SafeRect();
    // Pixels from the safe area's bottom up to the edge, then canvas units: bottom 2000, edge 1700
    // and scale 2 give 150.
    return (safe.position.y + safe.size.y - lowest) / engine::Canvas::ScaleFactor();
}

void HudDockSystem::Fit() {
    const engine::Screen& shape = engine::World::Current().screen();
    fittedFor_ = {shape.width, shape.height};
    engine::RectTransform* dock = screen->Dock();
    if (!dock) {
        return;
    }
    const float least = screen->DockLeastHeight();
    // The lower bound wins on a short canvas, because std::clamp needs its bounds in order: 1000
    // units allow 360, but a least height of 400 makes both bounds 400.
    const float most = std::max(least, engine::Canvas::Size().y * highest);
    dock->sizeDelta.y = std::clamp(BoardEdgeHeight() + overlap, least, most);
    if (tutorial && tutorial->dockArea) {
        tutorial->dockArea->sizeDelta.y = dock->sizeDelta.y;
    }
}
