/*
 * Folds speed and reduced motion into one duration factor: fast with less motion gives 0.6 * 0.7 =
 * 0.42.
 */
#include "game/configs/BallPace.hpp"

BallPace BallPace::For(GameSpeed speed, bool reduceMotion) {
    BallPace pace;
    pace.timeScale = speed == GameSpeed::Slow ? kSlow : speed == GameSpeed::Fast ? kFast : 1.0f;
    if (reduceMotion) {
        pace.timeScale *= kCalm;
        pace.calm = true;
    }
    return pace;
}
