#pragma once
// Scene-file helpers shared by the widgets' Bind methods.
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/FieldBinder.h"

namespace engine::ui {

// An enum written as one of the given names; anything else fails naming the choices.
template <class E>
void BindEnum(FieldBinder& b, const char* name, E& value, std::initializer_list<std::pair<const char*, E>> names) {
    if (!b.Source().contains(name)) return;
    std::string text;
    b.Field(name, text);
    std::string choices;
    for (auto& [n, v] : names) {
        if (text == n) {
            value = v;
            return;
        }
        choices += choices.empty() ? std::string(n) : ", " + std::string(n);
    }
    b.Fail(name, "expected one of " + choices);
}

// The component's own switch, apart from its object's activity.
inline void BindEnabled(FieldBinder& b, Component& c) {
    bool on = c.enabled();
    b.Field("enabled", on);
    c.SetEnabled(on);
}

}  // namespace engine::ui
