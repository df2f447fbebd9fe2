// The object pool: copies made in advance, handed out oldest first, filed back into their own
// template's pool, IPoolable copies told at every spawn and recycle, and what the manager did
// not hand out destroyed rather than pooled.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "TestWorld.h"
#include "engine/ComponentRegistry.h"
#include "engine/Resources.h"
#include "engine/SceneFile.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "tesk/pooling/PoolManager.h"
#include "tesk/pooling/PoolRegister.h"
#include "tesk/pooling/Poolable.h"

using namespace engine;
using Tesk::PoolManager;

namespace {

// Counts the pool's calls on its copy.
class CountedPoolable : public Tesk::Poolable {
public:
    int spawned = 0, recycled = 0;
    void OnSpawnCallback() override { ++spawned; }
    void OnRecycleCallback() override { ++recycled; }
};
// Registration lets a template name the component by its type, as the "CountedPoolable" entry in
// Counted.json does.
ENGINE_REGISTER_COMPONENT(CountedPoolable);

// A template's key is its path below the resources folder without the .json ending, so these must
// match the files written in SetUp.
const std::string Plain = "Pool/Plain", Counted = "Pool/Counted";

class Pools : public TestWorld {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from writing to, or
        // removing, each other's templates.
        folder = std::filesystem::temp_directory_path() / ("brumalo-pool-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "resources" / "Pool");
        // The template's own position (1, 2, 3) differs from the (4, 0, 5) that Spawn asks for, so
        // the position check shows that the spawn's value wins over the template's.
        std::ofstream(folder / "resources" / "Pool" / "Plain.json") << R"({"name": "Plain", "position": [1, 2, 3]})";
        std::ofstream(folder / "resources" / "Pool" / "Counted.json")
            << R"({"name": "Counted", "components": [{"type": "CountedPoolable"}]})";
        Resources::SetDataFolder(folder);
        pools = PoolManager::Instance();
        holder = Make("Holder");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    SceneObject* Spawn(const std::string& prefab, bool createPoolIfNeed) {
        // Parent, position and rotation are the same for every spawn here; only the template and
        // the wish for a pool vary between tests.
        return pools->Spawn(prefab, &holder->transform(), {4, 0, 5}, {1, 1, 1}, Quaternion::Identity(), createPoolIfNeed);
    }

    std::filesystem::path folder;
    PoolManager* pools = nullptr;
    SceneObject* holder = nullptr;
};

TEST_F(Pools, RegisteringMakesIdleCopiesOnceAndSpawningTakesTheOldestFirst) {
    pools->RegisterPool(Plain, 5);
    EXPECT_EQ(pools->IdleCount(Plain), 5u);
    // The size is a minimum to reach, not a number to add: with 5 idle copies, asking for 3 makes
    // none, and the pool is not cut down either.
    pools->RegisterPool(Plain, 3);
    EXPECT_EQ(pools->IdleCount(Plain), 5u) << "enough copies already: none made";
    for (auto* child : pools->GetComponentsInChildren<engine::Transform>(true))
        if (child->parent() == &pools->transform()) {
            EXPECT_FALSE(child->gameObject().activeSelf()) << "idle copies are inactive";
        }

    auto* first = Spawn(Plain, false);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &holder->transform());
    EXPECT_EQ(first->transform().position(), (Vector3{4, 0, 5}));
    EXPECT_EQ(pools->IdleCount(Plain), 4u) << "taken from the pool, not made";
    EXPECT_TRUE(pools->HasSpawned(first)) << "a template with a pool records its copies";

    pools->Recycle(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &pools->transform());
    EXPECT_EQ(pools->IdleCount(Plain), 5u);
    // Four copies were still idle when `first` came back, so it is fifth in line and one of the
    // older four goes out. A pool that handed out the latest return would give `first` again.
    EXPECT_NE(Spawn(Plain, false), first) << "appended at the back: the oldest idle copy goes out first";
}

TEST_F(Pools, ACopyOfATemplateWithoutAPoolIsForgottenUnlessAskedToPool) {
    // Plain has no pool yet and none is asked for, so the copy is made but not recorded. Recycle
    // then treats it like any object the manager does not know.
    auto* loose = Spawn(Plain, false);
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(pools->HasSpawned(loose));
    EXPECT_FALSE(pools->HasPooled(Plain)) << "no pool made";
    pools->Recycle(loose);
    EXPECT_TRUE(loose->IsDestroying()) << "not handed out by the manager: destroyed";

    // Asking for a pool creates one and records the copy, but the copy is already out, so the idle
    // count is 0 until it is recycled.
    auto* kept = Spawn(Plain, true);
    EXPECT_TRUE(pools->HasPooled(Plain));
    EXPECT_EQ(pools->IdleCount(Plain), 0u) << "an empty pool";
    pools->Recycle(kept);
    EXPECT_FALSE(kept->IsDestroying());
    EXPECT_EQ(pools->IdleCount(Plain), 1u);
    EXPECT_EQ(Spawn(Plain, true), kept) << "reused by the next spawn";

    auto* stranger = Make("Stranger");
    pools->Recycle(stranger);
    EXPECT_TRUE(stranger->IsDestroying());
}

TEST_F(Pools, APoolableCopyIsToldAtEverySpawnAndRecycleAndPoolsItself) {
    auto* copy = Spawn(Counted, false);
    ASSERT_NE(copy, nullptr);
    auto* counted = copy->GetComponent<CountedPoolable>();
    EXPECT_TRUE(pools->HasSpawned(copy)) << "an IPoolable template pools without being asked";
    EXPECT_TRUE(pools->IsRegistered(copy));
    for (int round = 1; round <= 3; ++round) {
        pools->Recycle(copy);
        EXPECT_EQ(counted->recycled, round);
        EXPECT_EQ(Spawn(Counted, false), copy);
        // The first spawn, before the loop, already counted once, so after round 1 the copy has
        // been spawned twice but recycled once.
        EXPECT_EQ(counted->spawned, round + 1);
    }
}

TEST_F(Pools, ACopyDestroyedFromOutsideIsSkippedAndRecycleAllTakesEveryCopyBack) {
    pools->RegisterPool(Plain, 2);
    pools->RegisterPool(Counted, 1);
    auto* a = Spawn(Plain, false);
    auto* b = Spawn(Plain, false);
    auto* c = Spawn(Counted, false);
    pools->Recycle(a);
    // The pool still lists this copy when it is destroyed. The frame lets the destruction take
    // effect, and the next spawn must then pass over the dead entry instead of handing it out.
    engine::Destroy(a);   // someone else removes the idle copy
    Frames(1);
    auto* next = Spawn(Plain, false);
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(pools->IdleCount(Plain), 0u) << "the destroyed copy was dropped, a new one made";

    // Two copies of Plain are out at this point, `b` and `next`, and both return, giving 2. The
    // destroyed `a` is not counted.
    pools->RecycleAll(Plain);
    EXPECT_EQ(pools->IdleCount(Plain), 2u);
    EXPECT_TRUE(c->activeSelf()) << "another template's copy stays out";
    pools->RecycleAll();
    EXPECT_EQ(pools->SpawnedCount(), 0u);
    EXPECT_FALSE(b->activeSelf());

    // Only Plain's copies go, once a frame has passed. Its key remains known, and the copy of
    // Counted that RecycleAll filed back is untouched.
    pools->UnRegisterPool(Plain);
    Frames(1);
    EXPECT_TRUE(pools->HasPooled(Plain)) << "the key stays";
    EXPECT_EQ(pools->IdleCount(Plain), 0u) << "its copies are gone";
    EXPECT_EQ(pools->IdleCount(Counted), 1u);
}

TEST_F(Pools, MissingArgumentsAreRefusedWithTheirMessages) {
    EXPECT_EQ(Spawn("", true), nullptr);
    EXPECT_TRUE(log.HasError(PoolManager::NullSpawnError));
    // The cast gives the null a pointer type, so the call is resolved as a check of a scene
    // object.
    EXPECT_FALSE(pools->IsRegistered(static_cast<SceneObject*>(nullptr)));
    EXPECT_TRUE(log.HasError(PoolManager::NullCheckError));
    // There is no result to compare: the call only has to return without touching the null object.
    pools->Recycle(nullptr);
}

TEST_F(Pools, ARegisterFillsItsPoolsAtCreationAtItsFirstRunOrWhenAsked) {
    const std::pair<int, size_t> cases[] = {{1, 3}, {2, 3}, {0, 0}};   // Awake, Start, None
    for (auto [mode, expected] : cases) {
        SCOPED_TRACE(mode);
        // The manager outlives each round, so it is emptied and given a frame first; otherwise the
        // copies of one mode would be counted in the next.
        pools->DestroyAll();
        Frames(1);
        // The doubled braces are fmt's way of writing a literal brace; the single {} takes the
        // mode number.
        auto doc = nlohmann::ordered_json::parse(fmt::format(
            R"({{"name": "t", "objects": [{{"name": "Register", "components": [
                {{"type": "PoolRegister", "startupPoolMode": {}, "pools": [{{"prefab": "Pool/Plain", "size": 3}}]}}]}}]}})", mode));
        SceneFile::Build(SceneNow(), doc, "test");
        auto* reg = SceneNow().Find("Register")->GetComponent<Tesk::PoolRegister>();
        // Mode 1 must have filled the pool by the time Build returns, before any frame has run.
        // Mode 2 is checked only after the frame below, and mode 0 must still be at 0 there.
        if (mode == 1) {
            EXPECT_EQ(pools->IdleCount(Plain), expected) << "filled when created";
        }
        Frames(1);
        EXPECT_EQ(pools->IdleCount(Plain), expected);
        reg->UnRegisterPools(true);
        Frames(1);
        EXPECT_EQ(pools->IdleCount(Plain), 0u);
    }
}

}  // namespace
