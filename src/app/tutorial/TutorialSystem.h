#pragma once
// Guided steps: a step is any value of a step type T. RunStep<T, E>(obj) announces
// TutorialStart<T>, remembers obj as the step of type T (one per type, a new one replaces it) and
// ends it when the event E is dispatched: RemoveStep<T, E> announces TutorialStop<T> and forgets it.
//
//   TutorialSystem::Instance()->RunStep<BuildStep, EventDefine::OnUpgradeDone>(BuildStep::FirstRoom);
//
// Mend: ending a step used to remove every registration for E from the bus, so finishing a step
// on OnUpgradeDone silenced every game listener of OnUpgradeDone. A step now listens through its
// own registration (this service and the step's own handler) and ending it removes only that.
// Tests: tests/app/tutorial/TutorialTest.cpp.
#include <any>
#include <functional>
#include <map>
#include <utility>
#include <string>
#include <typeindex>
#include <unordered_map>

#include <fmt/format.h>

#include "app/tutorial/TutorialEvents.h"
#include "engine/TypeName.h"
#include "tesk/EventDispatcher.h"
#include "tesk/Logs.h"
#include "tesk/Service.h"

namespace Tesk {

class TutorialSystem : public Service<TutorialSystem> {
public:
    template <class T, class E> void RunStep(T obj) {
        Logs::Log(fmt::format("[Tutorial] Run step type={0}, obj={1}, event={2}", engine::ShortTypeName<T>(), Describe(obj),
                              engine::ShortTypeName<E>()));
        auto* bus = EventDispatcher::Instance();
        bus->Dispatch(TutorialStart<T>{obj});
        bus->AddListener<E>(this, &TutorialSystem::StepEventArrived<T, E>);
        listening[{typeid(T), typeid(E)}] = [this] {
            if (EventDispatcher::Initialized()) EventDispatcher::Instance()->RemoveListener<E>(this, &TutorialSystem::StepEventArrived<T, E>);
        };
        steps[typeid(T)] = std::move(obj);
    }

    template <class T, class E> void RemoveStep() {
        auto* bus = EventDispatcher::Instance();
        if (auto it = steps.find(typeid(T)); it != steps.end()) {
            T step = std::any_cast<T>(it->second);
            steps.erase(it);
            bus->Dispatch(TutorialStop<T>{step});
        }
        // Only this step's own registration: the game's listeners of E stay.
        bus->RemoveListener<E>(this, &TutorialSystem::StepEventArrived<T, E>);
        listening.erase({typeid(T), typeid(E)});
        Logs::Log(fmt::format("[Tutorial] Completed step type={}, event={}", engine::ShortTypeName<T>(), engine::ShortTypeName<E>()));
    }

    template <class T> bool GetStep(T& result) const {
        if (auto it = steps.find(typeid(T)); it != steps.end()) {
            result = std::any_cast<T>(it->second);
            return true;
        }
        result = T{};
        return false;
    }

    // False without a step of type T; else whether the stored step equals obj.
    template <class T> bool WaitingStep(const T& obj) const {
        T stored{};
        return GetStep(stored) && stored == obj;
    }

protected:
    void Initialize() override {}
    // Its registrations go with it, so that a later dispatch never reaches a disposed service.
    void OnDispose() override {
        for (auto& [key, unregister] : listening) unregister();
        listening.clear();
    }

private:
    template <class T, class E> void StepEventArrived() { RemoveStep<T, E>(); }

    template <class T> static std::string Describe(const T& obj) {
        if constexpr (fmt::is_formattable<T>::value) return fmt::format("{}", obj);
        else if constexpr (std::is_enum_v<T>) return std::to_string(static_cast<long long>(obj));
        else return engine::ShortTypeName<T>();
    }

    std::unordered_map<std::type_index, std::any> steps;   // the current step of each step type
    std::map<std::pair<std::type_index, std::type_index>, std::function<void()>> listening;   // (T, E): unregisters
};

}  // namespace Tesk
