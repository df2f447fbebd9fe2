#pragma once
// Vibration requests: a light one, a heavy impact and a selection tick. Headless they are
// recorded; a device back end can be installed to feel them.
#include <cstddef>
#include <deque>
#include <memory>

namespace engine {

class Haptics {
public:
    enum class Kind { Light, Heavy, Selection };

    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void Vibrate(Kind kind) = 0;
    };
    // The default back end: feels nothing, keeps the latest requests in order.
    class Recorder : public Backend {
    public:
        static constexpr size_t MaxEntries = 4096;
        void Vibrate(Kind kind) override;
        const std::deque<Kind>& Entries() const { return entries; }
        size_t Total() const { return total; }   // requests ever made, dropped ones included
        void Clear();

    private:
        std::deque<Kind> entries;
        size_t total = 0;
    };

    static Haptics& Instance();   // the current engine's; each engine starts with an empty recording

    Haptics();

    void Light() { Vibrate(Kind::Light); }
    void Heavy() { Vibrate(Kind::Heavy); }
    void Selection() { Vibrate(Kind::Selection); }
    void Vibrate(Kind kind) { backend->Vibrate(kind); }

    void SetBackend(std::unique_ptr<Backend> backend);   // null: back to the recorder
    Recorder* Recorded();   // the back end when it is the recorder, else null

private:
    std::unique_ptr<Backend> backend;
};

}  // namespace engine
