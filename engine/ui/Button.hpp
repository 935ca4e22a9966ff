#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {

// A pressable UI element. A click reaches the listeners only while the button is interactable
// and its object active.
class Button : public Cloneable<Button> {
public:
    bool interactable = true;
    Event<> onClick;
    // What a screen reader says for the button: set where its own words would not tell what it
    // does (an icon alone, a price, a switch and its state); empty: the words it shows.
    std::string label;

    // Clicks the button as a pointer release over it would; false when it could not be clicked.
    bool Click();
};

}  // namespace engine
