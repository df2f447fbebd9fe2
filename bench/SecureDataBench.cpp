#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "game/catalogue/GameData.h"
#include "tesk/SecureData.h"

using Tesk::Core::Data::SecureData;

namespace {

// One benchmark's engine and its store: in memory (arg 0) or a file in a fresh temp folder (arg 1).
class BenchStore {
public:
    explicit BenchStore(const benchmark::State& state) {
        if (state.range(0) == 0) {
            engine::Prefs::UseInMemory();
            return;
        }
        // mkdtemp replaces the six X characters in place, so the path must be a writable string
        // and holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "brumalo-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        engine::Prefs::OpenProfile(folder);
    }
    ~BenchStore() {
        // The store is closed before its folder is deleted, and the engine still exists here
        // because members are destroyed after this body. An empty folder means the in-memory case,
        // with nothing to remove.
        engine::Prefs::CloseCurrent();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

private:
    // Declared first, so the engine is already built when the constructor body opens the store.
    engine::Engine world;
    std::filesystem::path folder;
};

const std::string Text2K(2048, 'k');

// A different 2 KB text each time: SQLite skips rewriting a row whose bytes did not change.
const std::string& NextText(std::string& text, std::int64_t i) {
    // Overwrites only the leading characters: 12 turns the text into "12kkk..." and the length
    // stays 2048. The callers count upwards from 1, so no text repeats.
    auto digits = std::to_string(i);
    text.replace(0, digits.size(), digits);
    return text;
}

void BM_PrefsSetInt(benchmark::State& state) {
    BenchStore store(state);
    int i = 0;
    // The rising value makes every write a real change to the row.
    for (auto _ : state) engine::Prefs::Current().SetInt("CurrentCash", ++i);
}

void BM_SecureDataSetInt(benchmark::State& state) {
    BenchStore store(state);
    int i = 0;
    for (auto _ : state) SecureData::SetInt("CurrentCash", ++i);
}

void BM_PrefsGetInt(benchmark::State& state) {
    BenchStore store(state);
    engine::Prefs::Current().SetInt("CurrentCash", 1234);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::Current().GetInt("CurrentCash"));
}

void BM_SecureDataGetInt(benchmark::State& state) {
    BenchStore store(state);
    SecureData::SetInt("CurrentCash", 1234);
    for (auto _ : state) benchmark::DoNotOptimize(SecureData::GetInt("CurrentCash", 0));
}

void BM_PrefsSetText2K(benchmark::State& state) {
    BenchStore store(state);
    // A private copy, since NextText edits it in place while Text2K is shared.
    std::string text = Text2K;
    std::int64_t i = 0;
    for (auto _ : state) engine::Prefs::Current().SetString("Inventory", NextText(text, ++i));
}

void BM_SecureDataSetText2K(benchmark::State& state) {
    BenchStore store(state);
    std::string text = Text2K;
    std::int64_t i = 0;
    for (auto _ : state) SecureData::SetString("Inventory", NextText(text, ++i));
}

void BM_PrefsGetText2K(benchmark::State& state) {
    BenchStore store(state);
    engine::Prefs::Current().SetString("Inventory", Text2K);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::Current().GetString("Inventory"));
}

void BM_SecureDataGetText2K(benchmark::State& state) {
    BenchStore store(state);
    SecureData::SetString("Inventory", Text2K);
    for (auto _ : state) benchmark::DoNotOptimize(SecureData::GetString("Inventory"));
}

// The inventory of a game half built (every region-1 and region-2 object owned), read the way the
// game reads it: room-cleaning checks and the tutorial flags ask for it many times a frame.
void BM_UserDataInventory(benchmark::State& state) {
    BenchStore store(state);
    Tesk::UserDataProgress::Bind();
    auto inventory = Tesk::UserData::Inventory();
    for (const auto& object : Halvane::Brumalo::GameData::Instance()->objectsData)
        if (object.id.find("_1") != std::string::npos || object.id.find("_2") != std::string::npos)
            inventory.SaveItem({object.id, object.type, object.MaxLevel(), 1}, false);
    inventory.Save();
    for (auto _ : state) benchmark::DoNotOptimize(Tesk::UserData::Inventory().isTutorial);
}

// The store key of a logical key, which every read and write of SecureData works out first.
void BM_SecureDataEncryptedKey(benchmark::State& state) {
    engine::Engine world;
    engine::Prefs::UseInMemory();
    for (auto _ : state) benchmark::DoNotOptimize(SecureData::EncryptedKey("CurrentCash"));
}

}  // namespace

#define STORE_BENCHMARK(name) BENCHMARK(name)->ArgName("file")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)
STORE_BENCHMARK(BM_PrefsSetInt);
STORE_BENCHMARK(BM_SecureDataSetInt);
STORE_BENCHMARK(BM_PrefsGetInt);
STORE_BENCHMARK(BM_SecureDataGetInt);
STORE_BENCHMARK(BM_PrefsSetText2K);
STORE_BENCHMARK(BM_SecureDataSetText2K);
STORE_BENCHMARK(BM_PrefsGetText2K);
STORE_BENCHMARK(BM_SecureDataGetText2K);
STORE_BENCHMARK(BM_UserDataInventory);
BENCHMARK(BM_SecureDataEncryptedKey);
