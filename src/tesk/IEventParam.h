#pragma once
// The uniform payload the typed event table hands to its callbacks.
//
// Event records themselves are plain structs (they stay brace-initialisable aggregates); the
// dispatcher wraps the record it sends in an Observer::EventParam<T>, which implements this.
// A record may still derive from IEventParam; nothing depends on it.

namespace Tesk {

struct IEventParam {};

}  // namespace Tesk
