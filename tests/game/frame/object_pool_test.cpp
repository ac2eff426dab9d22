/*
 * Exercises the pool that hands out template instances by kind and takes them back, together with
 * the template loader and the creation of instances. The fixture writes a template for each pooled
 * kind, carrying a component that counts hook calls, and puts the pool on an object that survives
 * scene loads. The usual path is to pop an object under one parent, return it and pop again under
 * another, watching the parent, the pooled count and the counters. The loader is shared by the
 * whole process, so tests that count its templates unload them first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/frame/object_pool_manager.h"
#include "game/frame/prefab_creator.h"
#include "game/frame/resource_loader.h"
#include "tests/game/frame/frame_world.h"

namespace wb::test {
namespace {

// A pooled component that counts every hook the pool may call.
class TestPooled final : public Component, public IObjectPool {
    WB_COMPONENT(TestPooled)
    bool inUse = false;
    // Never reset, so totals add up over the whole life of an instance. A fresh instance is
    // recognised by counters that start again from zero.
    int popuped = 0, returned = 0, initialized = 0, cleaned = 0;

    void Fields(FieldVisitor& v) override { v("inUse", inUse); }
    void ObjectPopuped() override { ++popuped; }
    void ObjectReturned() override { ++returned; }
    // A plain switch for the tests. While it is true, the kinds that ask refuse to be taken back.
    bool IsObjectUsing() override { return inUse; }
    // Separate from the popuped and returned counters, because the kinds differ in which hooks
    // they get: glue is initialised on hand-out, a hammer hit is cleaned up on take-back.
    void Initialize() { ++initialized; }
    void _Cleanup() { ++cleaned; }
};

// Registered but present in no template, so asking for it always meets a root that lacks the
// component.
class Unrelated final : public Component {
    WB_COMPONENT(Unrelated)
};

using K = PrefabKind;

// The kinds that get a template file. A new pooled kind needs an entry here and a row in the hook
// table below, whose size is compared with this list.
const std::vector<K>& AllPooledKinds() {
    static const std::vector<K> kinds = {
        K::PfPeopleCustomer,
        K::PfGlue,
        K::PfGuideLine,
        K::PfEffectProgressComplete,
        K::PfUIEffectCoinCollected,
        K::PfEffectLevelSucceeded,
        K::PfEffectLevelFailSkull,
        K::PfEffect3DText,
        K::PfEffectCoinCollected,
        K::PfEffectHammerHit,
        K::PfUIEffectUnitTaskComplete,
        K::PfEffectUnitTaskComplete,
        K::PfEffectJobComplete,
        K::PfEffectInstallTarget,
        K::PfUIEffectSmallSuccess,
        K::PfUIEffectLevelSucceeded,
        K::PfUIEffect3DText,
        K::PfUIEffect3DTextJobDescriptor,
        K::PfUIButtonFinish,
        K::PfUIProgressComplete,
        K::PfUITargetCircle,
        K::PfUIWoodTurningChiselMenu,
        K::PfUIChooseColor,
        K::PfUIChooseSheet,
        K::PfUIToDoList,
        K::PfUIJobPreview,
        K::PfUIGameResultReward,
        K::PfUITutorialCallToAction,
    };
    return kinds;
}

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        env.world.components().Add<TestPooled>();
        env.world.components().Add<Unrelated>();
        env.world.components().Add<ParticleSystem>();
        // Writes a plain template for each kind first. The two kinds written again afterwards
        // replace theirs with one that also has a particle system.
        for (K kind : AllPooledKinds()) WriteTemplate(kind);
        // Bursts carry particles; only the skull's are stopped by the pool itself.
        for (K kind : {K::PfEffectLevelFailSkull, K::PfEffectHammerHit})
            WriteTemplate(kind, R"({"type": "TestPooled"}, {"type": "ParticleSystem"})");
        GameObject& host = env.world.CreateObject("Host");
        // Objects taken back are parked under this host, so they outlive a scene load only because
        // the host does.
        env.world.KeepAcrossScenes(host);
        pool = &host.AddComponent<ObjectPoolManager>();
        parentA = &env.world.CreateObject("ParentA");
        // The two parents stand at different places, so tests can tell a local position from a
        // world position.
        parentA->transform().SetPosition(vec3(10, 0, 0));
        parentB = &env.world.CreateObject("ParentB");
        parentB->transform().SetPosition(vec3(0, 5, 0));
    }

    // The components text is pasted into a JSON list as it is. The kind must have a resource path,
    // since the optional is dereferenced unchecked; PfStart and PfEnd have none.
    void WriteTemplate(K kind, const std::string& components = R"({"type": "TestPooled"})") {
        env.Write(*ResourceLoader::ResourcePathOf(kind),
                  R"({"name": "Pooled", "position": [1, 2, 3], "components": [)" + components + "]}");
    }

    FrameWorld env;
    ObjectPoolManager* pool = nullptr;
    // Both parents belong to the scene and not to the pool, so a test that loads another scene
    // needs a new parent from there.
    GameObject* parentA = nullptr;
    GameObject* parentB = nullptr;
};

TEST_F(ObjectPoolTest, EveryKindRunsItsHooksAndGoesBackOrIsDestroyed) {
    // One row gives the expected hook calls for a kind, counted per hand-out or per take-back, and
    // how its return behaves.
    struct Case {
        K kind;
        int popuped, initialized;  // per hand-out
        int returned, cleaned;     // per take-back
        bool stopsParticles;
        // The first flag marks kinds that stay out while their component says it is in use. The
        // second marks kinds that are destroyed on return and never pooled.
        bool refusesWhileInUse, destroyedOnReturn;
    };
    // The row shared by most interface kinds: one popuped, one returned, refused while in use.
    // PfStart only fills the field until w puts in the real kind.
    const Case widget{K::PfStart, 1, 0, 1, 0, false, true, false};
    auto w = [&](K kind) {
        Case c = widget;
        c.kind = kind;
        return c;
    };
    // The numbers follow the field order of Case. The glue row 0, 1, 0, 0 means one Initialize per
    // hand-out and no hook on take-back.
    const std::vector<Case> cases = {
        w(K::PfPeopleCustomer),
        {K::PfGlue, 0, 1, 0, 0, false, false, false},
        {K::PfGuideLine, 0, 1, 0, 0, false, false, false},
        {K::PfEffectProgressComplete, 0, 0, 0, 1, false, false, false},
        w(K::PfUIEffectCoinCollected),
        {K::PfEffectLevelSucceeded, 1, 0, 1, 0, false, false, false},
        {K::PfEffectLevelFailSkull, 0, 0, 0, 0, true, false, false},
        {K::PfEffect3DText, 0, 0, 0, 1, false, false, false},
        {K::PfEffectCoinCollected, 0, 0, 0, 0, false, false, false},
        {K::PfEffectHammerHit, 0, 0, 0, 1, false, false, false},
        w(K::PfUIEffectUnitTaskComplete),
        {K::PfEffectUnitTaskComplete, 0, 0, 0, 1, false, false, false},
        {K::PfEffectJobComplete, 0, 0, 0, 1, false, false, false},
        {K::PfEffectInstallTarget, 0, 0, 0, 1, false, false, false},
        {K::PfUIEffectSmallSuccess, 0, 0, 0, 0, false, false, false},
        w(K::PfUIEffectLevelSucceeded),
        w(K::PfUIEffect3DText),
        w(K::PfUIEffect3DTextJobDescriptor),
        w(K::PfUIButtonFinish),
        w(K::PfUIProgressComplete),
        w(K::PfUITargetCircle),
        w(K::PfUIWoodTurningChiselMenu),
        w(K::PfUIChooseColor),
        w(K::PfUIChooseSheet),
        w(K::PfUIToDoList),
        {K::PfUIJobPreview, 0, 0, 0, 0, false, false, false},
        {K::PfUIGameResultReward, 1, 0, 0, 0, false, false, true},
        {K::PfUITutorialCallToAction, 1, 0, 0, 0, false, false, true},
    };
    // Catches a kind that was added to only one of the two lists, before the loop could pass
    // without testing it.
    ASSERT_EQ(cases.size(), AllPooledKinds().size());

    for (const Case& c : cases) {
        // Adds the template path to a failure message, since the same checks run for every row.
        SCOPED_TRACE(*ResourceLoader::ResourcePathOf(c.kind));
        TestPooled* first = pool->Popup<TestPooled>(c.kind, parentA);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->gameObject().parent(), parentA);
        EXPECT_EQ(first->popuped, c.popuped);
        EXPECT_EQ(first->initialized, c.initialized);

        // Set for all kinds, not just those that refuse. The others must take the object back
        // without caring about the flag.
        first->inUse = true;
        pool->Return<TestPooled>(c.kind, first);
        if (c.refusesWhileInUse) {
            // A refused return changes nothing: still active, same parent, no hook called, nothing
            // pooled. Clearing the flag and returning again then completes the take-back.
            EXPECT_TRUE(first->gameObject().activeInHierarchy());
            EXPECT_EQ(first->gameObject().parent(), parentA);
            EXPECT_EQ(first->returned, 0);
            EXPECT_EQ(pool->PooledCount(c.kind), 0u);
            first->inUse = false;
            pool->Return<TestPooled>(c.kind, first);
        }

        if (c.destroyedOnReturn) {
            // The reference goes empty once the object is freed, whereas the raw pointer would
            // dangle after the tick.
            Ref<TestPooled> old(first);
            EXPECT_TRUE(first->gameObject().isDestroying());
            EXPECT_EQ(pool->PooledCount(c.kind), 0u);
            env.Tick();
            EXPECT_FALSE(old);
            TestPooled* fresh = pool->Popup<TestPooled>(c.kind, parentB);
            ASSERT_NE(fresh, nullptr);
            // One and not two, so this is a new instance and not the old one with its counter
            // carried on.
            EXPECT_EQ(fresh->popuped, 1);
            // Nothing was pooled and the first object is gone, so the checks below do not apply to
            // this kind.
            continue;
        }
        EXPECT_FALSE(first->gameObject().activeSelf());
        // A pooled object waits inactive as a child of the pool's own object, away from the parent
        // it was used under.
        EXPECT_EQ(first->gameObject().parent(), &pool->gameObject());
        EXPECT_EQ(pool->PooledCount(c.kind), 1u);
        EXPECT_EQ(first->returned, c.returned);
        EXPECT_EQ(first->cleaned, c.cleaned);
        const auto* particles = first->gameObject().GetComponent<ParticleSystem>();
        // A kind expected to stop its particles must have some, or the check below would be
        // skipped without notice.
        if (c.stopsParticles) {
            ASSERT_NE(particles, nullptr);
        }
        if (particles) {
            // The hammer hit also carries particles but must keep emitting, so this fails if the
            // pool stops particles for every kind.
            EXPECT_EQ(particles->isEmitting(), !c.stopsParticles);
        }

        TestPooled* again = pool->Popup<TestPooled>(c.kind, parentB);
        // Parked objects are preferred to new ones. As the same instance comes back, its counters
        // have doubled: 1 + 1 = 2 popuped calls for a customer, 0 for glue.
        EXPECT_EQ(again, first);
        EXPECT_EQ(first->popuped, 2 * c.popuped);
        EXPECT_EQ(first->initialized, 2 * c.initialized);
        EXPECT_EQ(pool->PooledCount(c.kind), 0u);
    }
}

TEST_F(ObjectPoolTest, AReturnedEffectComesBackActiveAtTheWorldOriginUnderTheNewParent) {
    TestPooled* effect = pool->PopupEffectHammerHit<TestPooled>(parentA);
    ASSERT_NE(effect, nullptr);
    // A new instance keeps the template's placement relative to its parent.
    EXPECT_EQ(effect->transform().localPosition(), vec3(1, 2, 3));
    // The parent stands at (10, 0, 0) and the template is placed at (1, 2, 3), which adds up to
    // (11, 2, 3).
    EXPECT_EQ(effect->transform().position(), vec3(11, 2, 3));
    pool->ReturnEffectHammerHit<TestPooled>(effect);
    EXPECT_FALSE(effect->gameObject().activeSelf());

    TestPooled* again = pool->PopupEffectHammerHit<TestPooled>(parentB);
    EXPECT_EQ(again, effect);
    EXPECT_TRUE(again->gameObject().activeInHierarchy());
    EXPECT_EQ(again->gameObject().parent(), parentB);
    EXPECT_EQ(again->transform().position(), vec3(0, 0, 0));
    // World origin under a parent at (0, 5, 0) needs a local offset of (0, -5, 0). A reused object
    // does not get back the template's placement.
    EXPECT_EQ(again->transform().localPosition(), vec3(0, -5, 0));
}

TEST_F(ObjectPoolTest, ObjectsComeBackInTheOrderTheyWereReturned) {
    TestPooled* a = pool->PopupUIEffectLevelSucceeded<TestPooled>(parentA);
    TestPooled* b = pool->PopupUIEffectLevelSucceeded<TestPooled>(parentA);
    ASSERT_NE(a, b);
    pool->ReturnUIEffectLevelSucceeded<TestPooled>(a);
    pool->ReturnUIEffectLevelSucceeded<TestPooled>(b);
    // First in, first out: a was returned before b, so a comes out first.
    EXPECT_EQ(pool->PopupUIEffectLevelSucceeded<TestPooled>(parentB), a);
    EXPECT_EQ(pool->PopupUIEffectLevelSucceeded<TestPooled>(parentB), b);
    // Pools of different kinds do not mix.
    EXPECT_NE(pool->PopupUIEffect3DText<TestPooled>(parentB), a);
}

TEST_F(ObjectPoolTest, AWidgetInUseStaysWithItsParent) {
    TestPooled* list = pool->PopupUIToDoList<TestPooled>(parentA);
    list->inUse = true;
    pool->ReturnUIToDoList<TestPooled>(list);
    EXPECT_TRUE(list->gameObject().activeInHierarchy());
    EXPECT_EQ(list->gameObject().parent(), parentA);
    // The return was refused, so the object is not counted as pooled, and the next request has to
    // make another one.
    EXPECT_FALSE(pool->IsPooled(list->gameObject()));
    EXPECT_NE(pool->PopupUIToDoList<TestPooled>(parentA), list);
}

TEST_F(ObjectPoolTest, TheRewardPanelIsDestroyedAndMadeAnewEachTime) {
    TestPooled* panel = pool->PopupUIGameResultReward<TestPooled>(parentA);
    // Taken before the return, because afterwards the raw pointer is good only until the frame
    // ends.
    Ref<TestPooled> first(panel);
    panel->inUse = true;  // not asked: the panel is never pooled
    pool->ReturnUIGameResultReward<TestPooled>(panel);
    env.Tick();
    EXPECT_FALSE(first);
    Ref<TestPooled> second(pool->PopupUIGameResultReward<TestPooled>(parentA));
    EXPECT_TRUE(second);
    EXPECT_EQ(pool->PooledCount(K::PfUIGameResultReward), 0u);
}

TEST_F(ObjectPoolTest, ReturningNothingOrADestroyedObjectDoesNothing) {
    pool->ReturnGlue<TestPooled>(nullptr);
    TestPooled* glue = pool->PopupGlue<TestPooled>(parentA);
    env.world.Destroy(glue->gameObject());
    pool->ReturnGlue<TestPooled>(glue);  // destroyed at the end of this frame
    EXPECT_EQ(pool->PooledCount(K::PfGlue), 0u);
    // Created while the object is marked but not yet freed. The raw pointer could no longer be
    // used for this after the tick, while the reference reads as empty.
    Ref<TestPooled> gone(glue);
    env.Tick();
    pool->ReturnGlue<TestPooled>(gone);
    EXPECT_EQ(pool->PooledCount(K::PfGlue), 0u);
}

TEST_F(ObjectPoolTest, ASecondReturnOfTheSameObjectIsIgnored) {
    TestPooled* line = pool->PopupGuideLine<TestPooled>(parentA);
    TestPooled* other = pool->PopupGuideLine<TestPooled>(parentA);
    pool->ReturnGuideLine<TestPooled>(line);
    // Were this accepted, the same object would be queued twice and two later requests would both
    // receive it.
    pool->ReturnGuideLine<TestPooled>(line);
    EXPECT_EQ(pool->PooledCount(K::PfGuideLine), 1u);
    EXPECT_EQ(pool->PopupGuideLine<TestPooled>(parentB), line);
    // It is out now, so the next hand-out makes a new one instead of sharing it.
    TestPooled* next = pool->PopupGuideLine<TestPooled>(parentB);
    EXPECT_NE(next, line);
    // The other line was never returned, so it cannot be handed out either and a third instance is
    // needed.
    EXPECT_NE(next, other);
}

TEST_F(ObjectPoolTest, PooledObjectsOutliveTheSceneAndObjectsDestroyedWhilePooledAreForgotten) {
    env.Write("Scenes/next", R"({"objects": [{"name": "Floor"}]})");
    TestPooled* skull = pool->PopupEffectLevelFailSkull<TestPooled>(parentA);
    TestPooled* burst = pool->PopupEffectJobComplete<TestPooled>(parentA);
    // Moves the object from the scene's parent to the persistent host, which is what lets it
    // survive the load below.
    pool->ReturnEffectLevelFailSkull<TestPooled>(skull);
    pool->ReturnEffectJobComplete<TestPooled>(burst);
    ASSERT_TRUE(env.world.LoadSceneNow("next"));
    // The old parents went with their scene, so the new one supplies the parent for the next
    // hand-outs.
    GameObject* floor = env.world.FindObject("Floor");
    EXPECT_EQ(pool->PopupEffectLevelFailSkull<TestPooled>(floor), skull);

    Ref<TestPooled> pooledBurst(burst);
    // Destroyed from outside while it is parked; the pool is not told.
    env.world.Destroy(burst->gameObject());
    env.Tick();
    ASSERT_FALSE(pooledBurst);
    // The dead entry does not count, and the next request makes a new instance instead of handing
    // out a freed one.
    EXPECT_EQ(pool->PooledCount(K::PfEffectJobComplete), 0u);
    TestPooled* fresh = pool->PopupEffectJobComplete<TestPooled>(floor);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject().parent(), floor);
}

TEST_F(ObjectPoolTest, AMissingTemplateOrComponentGivesNothingAndLeavesNoStray) {
    TempDir otherContent;
    // A kind whose template is missing: a world with an empty content folder.
    World bare;
    // This world has its own library on an empty folder, so the templates written by the fixture
    // are not available to it.
    bare.AddService<TemplateLibrary>(bare, otherContent.path());
    // The failed load is expected here, so its log output is kept off the console.
    bare.log().SetEchoToStderr(false);
    auto& barePool = bare.CreateObject("Host").AddComponent<ObjectPoolManager>();
    EXPECT_EQ(barePool.PopupEffectHammerHit<TestPooled>(nullptr), nullptr);
    // Only the host object is there, so the failed request left no half-made object at the root of
    // the scene.
    EXPECT_EQ(bare.activeScene().rootCount(), 1u);

    // A template whose root lacks the asked-for component: reported once, removed.
    EXPECT_EQ(pool->PopupEffectCoinCollected<Unrelated>(parentA), nullptr);
    EXPECT_EQ(pool->PopupEffectCoinCollected<Unrelated>(parentA), nullptr);
    EXPECT_EQ(env.errors.size(), 1u);
    // Objects are removed at the end of a frame, so the parent's child count is settled only after
    // this tick.
    env.Tick();
    EXPECT_EQ(parentA->childCount(), 0u);

    // Range markers and unknown values have no template at all.
    EXPECT_EQ(pool->Popup<TestPooled>(K::PfStart, parentA), nullptr);
    EXPECT_EQ(pool->Popup<TestPooled>(K::PfEnd, parentA), nullptr);
    EXPECT_EQ(pool->Popup<TestPooled>(static_cast<K>(7), parentA), nullptr);
}

TEST_F(ObjectPoolTest, InitializeReportsStartedAndTheSecondFormDoesNothing) {
    EXPECT_EQ(pool->status(), ManagerStatus::Shutdown);
    // The form with a parent leaves the status alone; only the one without arguments reports
    // started. Other tests here use the pool without calling either, so hand-outs do not depend on
    // it.
    pool->Initialize(parentA);
    EXPECT_EQ(pool->status(), ManagerStatus::Shutdown);
    pool->Initialize();
    EXPECT_EQ(pool->status(), ManagerStatus::Started);
}

// ---- resource loader and template creation ----

TEST_F(ObjectPoolTest, TheLoaderKeepsEachTemplateAndGivesNothingForUnknownKinds) {
    ResourceLoader& loader = ResourceLoader::Instance();
    // Templates loaded by earlier tests may still be held, and the counts below must start from
    // zero.
    loader.UnloadAllPrefabs();
    const GameObject* glue = loader.LoadPrefab(K::PfGlue);
    ASSERT_NE(glue, nullptr);
    EXPECT_TRUE(glue->isPrototype());
    // The same pointer comes back and the count stays at one, so the template is loaded once and
    // kept. Naming the world explicitly makes no difference.
    EXPECT_EQ(loader.LoadPrefab(K::PfGlue), glue);
    EXPECT_EQ(loader.LoadPrefab(K::PfGlue, env.world), glue);
    EXPECT_EQ(loader.loadedCount(), 1u);
    // Both range markers and two numbers outside the known kinds. Failed lookups must not add
    // entries to the count.
    for (K none : {K::PfStart, K::PfEnd, static_cast<K>(105), static_cast<K>(-1)})
        EXPECT_EQ(loader.LoadPrefab(none), nullptr);
    EXPECT_EQ(loader.loadedCount(), 1u);
    loader.UnloadAllPrefabs();
    EXPECT_EQ(loader.loadedCount(), 0u);
}

TEST_F(ObjectPoolTest, AMissingTemplateIsNotKept) {
    ResourceLoader& loader = ResourceLoader::Instance();
    // Starts from nothing held, so that a glue template left by another test cannot hide the
    // failure looked for here.
    loader.UnloadAllPrefabs();
    TempDir empty;
    World other;
    other.AddService<TemplateLibrary>(other, empty.path());
    EXPECT_EQ(loader.LoadPrefab(K::PfGlue, other), nullptr);
    // A failure is not remembered as an entry, so the count stays at zero.
    EXPECT_EQ(loader.loadedCount(), 0u);
    // No template library at all.
    World bare;
    EXPECT_EQ(loader.LoadPrefab(K::PfGlue, bare), nullptr);
}

// Needs neither world nor files, since the path follows from the kind alone.
TEST(ResourceLoaderPaths, EachKindHasItsFolderAndName) {
    struct Case {
        K kind;
        const char* path;
    };
    // There are three folders: Element, Effect and UI. Kinds named PfUIEffect belong to Effect,
    // not to UI.
    for (const Case& c :
         {Case{K::PfPeopleCustomer, "Prefabs/Element/PfPeopleCustomer"},
          Case{K::PfGuideLine, "Prefabs/Element/PfGuideLine"},
          Case{K::PfEffectProgressComplete, "Prefabs/Effect/PfEffectProgressComplete"},
          Case{K::PfUIEffect3DTextJobDescriptor, "Prefabs/Effect/PfUIEffect3DTextJobDescriptor"},
          Case{K::PfUIButtonFinish, "Prefabs/UI/PfUIButtonFinish"},
          Case{K::PfUITutorialCallToAction, "Prefabs/UI/PfUITutorialCallToAction"}}) {
        EXPECT_EQ(ResourceLoader::ResourcePathOf(c.kind), c.path);
    }
    // Pins the numeric values, so that inserting or reordering kinds ahead of these two is
    // noticed.
    EXPECT_EQ(static_cast<int>(K::PfUIGameResultReward), 12009);
    EXPECT_EQ(static_cast<int>(K::PfEffectInstallTarget), 10110);
    // Range markers give an empty optional, which is why callers must check before dereferencing
    // an arbitrary kind's path.
    EXPECT_FALSE(ResourceLoader::ResourcePathOf(K::PfStart));
    EXPECT_FALSE(ResourceLoader::ResourcePathOf(K::PfEnd));
}

TEST_F(ObjectPoolTest, CreatePrefabHandsBackTheRootComponentOrNothing) {
    const GameObject* glue = ResourceLoader::Instance().LoadPrefab(K::PfGlue);
    EXPECT_NE(PrefabCreator::CreatePrefab<TestPooled>(glue, parentA), nullptr);
    // The root lacks the component: nothing comes back, the instance stays.
    EXPECT_EQ(PrefabCreator::CreatePrefab<Unrelated>(K::PfGlue, parentA), nullptr);
    // Both instances count, the one handed back and the one whose component was missing. The pool
    // differs here: it removes such an instance.
    EXPECT_EQ(parentA->childCount(), 2u);
    EXPECT_EQ(PrefabCreator::CreatePrefab(nullptr, parentA), nullptr);
    EXPECT_EQ(PrefabCreator::CreatePrefab<TestPooled>(K::PfStart, parentA), nullptr);
    // A null template and a kind without one fail before anything is created, so the count has not
    // moved.
    EXPECT_EQ(parentA->childCount(), 2u);
}

}  // namespace
}  // namespace wb::test
