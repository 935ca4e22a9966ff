#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Camera.hpp"

namespace Zolvan {

// Widens or narrows the cameras' vertical view so that the horizontal view of the authored
// reference resolution (1080 x 1920 portrait) is kept on any screen shape.
class CameraInstaller : public engine::Component {
public:
    // Fits from each camera's authored value, remembered the first time, so running it again
    // after the window changes shape refits instead of compounding.
    void Process();
    // The fitted value for an authored field of view (or orthographic size, which goes through
    // the same angle formula) on a screen of this aspect; all in single precision.
    static float FitAngle(float authored, float referenceAspect, float aspect);

    // Authored with the scene.
    bool scaleFOV = true;
    bool portrait = true;
    bool allCameras = true;
    std::vector<engine::Camera*> cameras;

private:
    std::vector<std::pair<engine::Handle, float>> authored_;
};

}  // namespace Zolvan
