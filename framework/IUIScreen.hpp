/*
 * Sets the contract by which screens are refreshed, opened, closed and tied to a game state.
 */
#pragma once
#include "framework/EGamestate.hpp"

class IUIElement {
public:
    virtual ~IUIElement() = default;
    virtual void Refresh() = 0;
};

class IUIScreen : public IUIElement {
public:
    virtual EGamestate Type() const = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
};
