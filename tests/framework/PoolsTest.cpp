/*
 * Exercises the framework's keyed record pool, the cache of shared waits and two kinds of object
 * pool against a fixture engine. The wall clock is moved by hand to give records distinct ages,
 * while Step and RunFor move the engine time that waits count. The object pools differ in how they
 * find a free object: the divide-managed one keeps separate active and inactive lists and takes
 * the head of the inactive one, the other walks a single list and looks for an inactive object.
 * The tests pin what each does when its objects are destroyed or fail to be made.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "framework/DataPoolingDictionary.h"
#include "framework/ObjectPoolingItem.h"
#include "framework/ObjectPoolingList.h"
#include "framework/ResourceLoader.h"
#include "framework/YieldUtil.h"
#include "support/EngineFixture.h"

namespace {

using namespace krov;

// The value marks which record came back, which matters once a key is added twice.
struct Record : DataPoolingClassBase {
    explicit Record(int v = 0) : value(v) {}
    int value;
};

class DataPoolingDictionaryTest : public testsupport::EngineFixture {};

TEST_F(DataPoolingDictionaryTest, HoldsOneMoreThanItsMaximumAndDropsTheOldest) {
    DataPoolingDictionary<Record> pool(10);
    for (uint64_t key = 1; key <= 12; ++key) {
        pool.AddData(key, std::make_shared<Record>(static_cast<int>(key)));
        // One millisecond between additions gives each record its own time, so age alone decides
        // what is dropped. The second pool below leaves this out to test the tie.
        wallClock().AdvanceMs(1);
    }
    // Twelve additions to a maximum of 10 leave 11, so exactly one record was dropped.
    EXPECT_EQ(pool.count(), 11);
    EXPECT_FALSE(pool.GetData(1)) << "the one stored first goes";
    EXPECT_TRUE(pool.GetData(2));
    EXPECT_TRUE(pool.GetData(12));

    DataPoolingDictionary<Record> sameTime(10);
    for (uint64_t key = 1; key <= 12; ++key) sameTime.AddData(key, std::make_shared<Record>());
    EXPECT_FALSE(sameTime.GetData(1)) << "equal times: the first in insertion order goes";
    EXPECT_EQ(sameTime.count(), 11);

    EXPECT_EQ(DataPoolingDictionary<Record>().maxDataCount(), 50);
    // A maximum of 0 is raised to 1.
    EXPECT_EQ(DataPoolingDictionary<Record>(0).maxDataCount(), 1);
    EXPECT_EQ(DataPoolingDictionary<Record>(2).maxDataCount(), 2);
}

TEST_F(DataPoolingDictionaryTest, ReAddingRefreshesAndPinnedRecordsOutlastOthers) {
    DataPoolingDictionary<Record> pool(2);
    pool.AddData(1, std::make_shared<Record>(1), true);  // pinned
    wallClock().AdvanceMs(1);
    pool.AddData(2, std::make_shared<Record>(2));
    wallClock().AdvanceMs(1);
    pool.AddData(3, std::make_shared<Record>(3));
    wallClock().AdvanceMs(1);
    // Key 2 was older than key 3 until now. Its new time puts 3 before it in the order of removal,
    // which the next addition relies on.
    pool.AddData(2, std::make_shared<Record>(22));  // replaces and refreshes, removes nothing
    EXPECT_EQ(pool.count(), 3);
    EXPECT_EQ(pool.GetData(2)->value, 22);
    wallClock().AdvanceMs(1);
    // The pool stands at three, one above its maximum of 2, so this addition has to push one out.
    // Key 1 is the oldest of all but is pinned, so the choice falls on 3.
    pool.AddData(4, std::make_shared<Record>(4));
    EXPECT_FALSE(pool.GetData(3)) << "3 is now the oldest unpinned";
    EXPECT_TRUE(pool.GetData(1));

    DataPoolingDictionary<Record> pinnedOnly(2);
    for (uint64_t key = 1; key <= 4; ++key) {
        pinnedOnly.AddData(key, std::make_shared<Record>(), true);
        wallClock().AdvanceMs(1);
    }
    // Pinning only defers removal: with a maximum of 2 the fourth pinned record still pushes out
    // the first, leaving 2, 3 and 4.
    EXPECT_FALSE(pinnedOnly.GetData(1)) << "with only pinned records the earliest pinned goes";
    EXPECT_EQ(pinnedOnly.count(), 3);
    pinnedOnly.RemoveData(2);
    EXPECT_EQ(pinnedOnly.count(), 2);
    pinnedOnly.ClearData();
    EXPECT_EQ(pinnedOnly.count(), 0);
}

// A record stored as none has no time of its own: it is kept, and it is the first to go when the pool is full.
TEST_F(DataPoolingDictionaryTest, ARecordStoredAsNoneIsTheFirstToGo) {
    DataPoolingDictionary<Record> pool(2);
    pool.AddData(1, std::make_shared<Record>(1));
    wallClock().AdvanceMs(1);
    pool.AddData(2, nullptr);
    wallClock().AdvanceMs(1);
    pool.AddData(3, std::make_shared<Record>(3));
    EXPECT_EQ(pool.count(), 3);
    pool.AddData(4, std::make_shared<Record>(4));
    // GetData(2) would answer none whether or not the empty entry were still there, so its removal
    // is shown by the count of 3 together with the three records found below.
    EXPECT_EQ(pool.count(), 3);
    EXPECT_TRUE(pool.GetData(1)) << "older than the others, but a record";
    EXPECT_TRUE(pool.GetData(3));
    EXPECT_TRUE(pool.GetData(4));
}

// Each pair lies 36524 days apart: a hundred years of 365 days plus 24 leap days. Adding a flat
// 36500 days would land 24 days early. Where the target year lacks 29 February, the result falls
// back to the 28th and does not run on into March.
TEST(DataPoolingTime, HundredYearsIsCalendarYears) {
    auto ms = [](int64_t unixMs) { return DateTime::FromUnixMilliseconds(unixMs); };
    // 2024-02-29T12:00:00Z -> 2124-02-29T12:00:00Z (a leap year too).
    EXPECT_EQ(DataPoolingClassBase::AddHundredYears(ms(1709208000000LL)), ms(4864881600000LL));
    // 2023-02-28T00:00:00.001Z -> 2123-02-28T00:00:00.001Z.
    EXPECT_EQ(DataPoolingClassBase::AddHundredYears(ms(1677542400001LL)), ms(4833216000001LL));
    // 2000-02-29 -> 2100-02-28 (2100 has no 29 February).
    EXPECT_EQ(DataPoolingClassBase::AddHundredYears(ms(951782400000LL)), ms(4107456000000LL));
}

class YieldUtilTest : public testsupport::EngineFixture {
protected:
    // Has no behaviour of its own; it is there because a routine is started on a component.
    struct Waiter : engine::Component {};
};

TEST_F(YieldUtilTest, SharesOneWaitPerDurationAndWaitsFromTheAwait) {
    auto half = YieldUtil::GetWaitForSeconds(0.5f);
    EXPECT_EQ(YieldUtil::GetWaitForSeconds(0.5f), half);
    EXPECT_NE(YieldUtil::GetWaitForSeconds(0.25f), half);
    // The key is a whole number, ten million to the second: 0.5 gives 5000000.
    EXPECT_EQ(YieldUtil::DurationKey(0.5f), 5000000);

    auto* waiter = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
    int resumed = 0;
    // The captures live in the lambda object, not in the routine it returns, so the lambda and the
    // counter must stay in scope until the last Step below.
    auto twice = [&]() -> engine::Routine {
        co_await *YieldUtil::GetWaitForSeconds(0.5f);
        ++resumed;
        co_await *YieldUtil::GetWaitForSeconds(0.5f);
        ++resumed;
    };
    RunFor(1.0);  // the shared object was made a second ago; waits count from the await
    waiter->StartRoutine(twice());
    Step(0.25);
    EXPECT_EQ(resumed, 0);
    Step(0.25);
    EXPECT_EQ(resumed, 1);
    // The second wait began when the first ended, so 0.4 falls short of its 0.5 and the next 0.1
    // completes it. Both waits use the same shared object, which therefore cannot carry one fixed
    // end time.
    Step(0.4);
    EXPECT_EQ(resumed, 1);
    Step(0.1);
    EXPECT_EQ(resumed, 2);
}

TEST_F(YieldUtilTest, KeepsAtMostElevenDurations) {
    auto first = YieldUtil::GetWaitForSeconds(100.0f);
    for (int i = 1; i <= 11; ++i) {
        // With the first duration this makes twelve, each used a millisecond after the one before.
        // The twelfth exceeds the limit of eleven, and 100 is by then the one unused for longest.
        wallClock().AdvanceMs(1);
        YieldUtil::GetWaitForSeconds(100.0f + static_cast<float>(i));
    }
    EXPECT_NE(YieldUtil::GetWaitForSeconds(100.0f), first) << "the duration used longest ago was dropped";
}

// A list item of a divide-managed pool.
struct ListItem : ObjectPoolingItemBase {
    // Counts the initialisations; it must stay at 1 however often the item is handed out again.
    int initialized = 0;
    void OnInitialize() override { ++initialized; }
};

class DividePoolTest : public testsupport::EngineFixture {
protected:
    engine::GameObject* parent = engine::GameObject::Create("parent");
    int created = 0;
    // Stands in for the prefab factory that the pool calls when it has no free item. The ListItem
    // has to be on the object already, since the pool looks it up and does not add it; the bare
    // object in the failure test shows the outcome without it.
    DivideManagementObjectPoolingList<ListItem>::CreatePrefabInstanceDelegate maker = [this]() -> engine::GameObject* {
        ++created;
        auto* object = engine::GameObject::Create("item" + std::to_string(created));
        object->SetParent(parent);
        object->AddComponent<ListItem>();
        return object;
    };
};

TEST_F(DividePoolTest, ReusesInactiveItemsInInactivationOrderBeforeMakingNew) {
    std::vector<ListItem*> afterCreate;
    // The second argument is called with each newly made item.
    DivideManagementObjectPoolingList<ListItem> pool(maker, [&](ListItem* i) { afterCreate.push_back(i); });
    ListItem* a = pool.GetAvaliableObject();
    ListItem* b = pool.GetAvaliableObject();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(afterCreate, (std::vector<ListItem*>{a, b}));
    EXPECT_EQ(a->initialized, 1);
    EXPECT_FALSE(a->isAvaliable());
    EXPECT_EQ(pool.activatedObjectCount(), 2);
    // The index runs over active items in the order they were handed out, and an index outside
    // that range gives null, negative ones included.
    EXPECT_EQ(pool[1], b);
    EXPECT_EQ(pool[2], nullptr);
    EXPECT_EQ(pool[-1], nullptr);
    EXPECT_EQ(pool.GetInactivatedObject(-1), nullptr);

    pool.ReturnAllObjectToInactive();
    EXPECT_EQ(pool.activatedObjectCount(), 0);
    EXPECT_EQ(pool.inactivatedObjectCount(), 2);
    EXPECT_TRUE(a->isAvaliable());
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(pool.GetInactivatedObject(0), a);

    EXPECT_EQ(pool.GetAvaliableObject(), a) << "inactivated first, handed out first";
    EXPECT_EQ(pool.GetAvaliableObject(), b);
    EXPECT_TRUE(b->gameObject().activeSelf());
    ListItem* third = pool.GetAvaliableObject();
    EXPECT_EQ(third, pool[2]);
    EXPECT_EQ(created, 3) << "grows only when none is free";
    EXPECT_EQ(a->initialized, 1);
    EXPECT_EQ(pool.Find([&](ListItem* i) { return i == b; }), b);

    // Leaves a and the third item active, with b alone in the inactive list. The item reports its
    // own change of state, so the pool needs no call here.
    b->Inactivate();  // an item inactivating itself leaves the active list
    EXPECT_EQ(pool.activatedObjectCount(), 2);
    EXPECT_EQ(pool.GetInactivatedObject(0), b);
}

TEST_F(DividePoolTest, ADestroyedFirstFreeItemStaysAtTheHeadAndEveryRequestMakesANewItem) {
    DivideManagementObjectPoolingList<ListItem> pool(maker);
    ListItem* a = pool.GetAvaliableObject();
    ListItem* b = pool.GetAvaliableObject();
    pool.ReturnAllObjectToInactive();
    // The pool is not told of this. Its inactive list keeps the entry, which now reads as null,
    // giving [dead, b].
    engine().DestroyImmediate(&a->gameObject());

    ListItem* c = pool.GetAvaliableObject();
    ASSERT_TRUE(c);
    // A request looks at the head alone and does not search past it, so an item is made although b
    // is free.
    EXPECT_NE(c, b) << "the live free item waits behind the dead entry";
    EXPECT_EQ(created, 3);
    EXPECT_EQ(pool.inactivatedObjectCount(), 2);
    EXPECT_EQ(pool.GetInactivatedObject(0), nullptr) << "the dead entry stays at the head";
    EXPECT_EQ(pool.GetInactivatedObject(1), b);
    // The inactive list becomes [dead, b, c], and the same dead head forces a fourth creation.
    pool.ReturnAllObjectToInactive();
    ListItem* d = pool.GetAvaliableObject();
    EXPECT_TRUE(d != b && d != c);
    EXPECT_EQ(created, 4);

    engine().DestroyImmediate(&d->gameObject());
    EXPECT_EQ(pool.Find([](ListItem* i) { return i->initialized > 0; }), nullptr) << "a destroyed item matches nothing";
    // The entry for d can no longer report that it went inactive, so a loop that waited for such
    // reports to shorten the active list would never finish.
    pool.ReturnAllObjectToInactive();  // ends although its only active item is gone
    EXPECT_EQ(pool.activatedObjectCount(), 0);
}

TEST_F(DividePoolTest, ReturningAllEndsWhenAnItemNoLongerReportsItsInactivation) {
    DivideManagementObjectPoolingList<ListItem> pool(maker);
    ListItem* a = pool.GetAvaliableObject();
    // Empty delegates cut the link by which an item tells the pool of its state. The pool must
    // then take the item off the active list itself, and still hide it.
    a->SetItemStateChangeDelegate({}, {});
    pool.ReturnAllObjectToInactive();
    EXPECT_EQ(pool.activatedObjectCount(), 0);
    EXPECT_FALSE(a->gameObject().activeSelf());
}

TEST_F(DividePoolTest, FailuresAreLoggedAndAnswerNone) {
    engine::LogCapture log;
    // The missing factory is logged on construction, yet the pool stays usable: each request logs
    // again and answers null.
    DivideManagementObjectPoolingList<ListItem> noMaker(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Object Create Delegate Method is Null."));
    EXPECT_EQ(noMaker.GetAvaliableObject(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[DivideManagementObjectPoolingList] GetAvaliableObject, Prefab instance is null."));

    DivideManagementObjectPoolingList<ListItem> bare([] { return engine::GameObject::Create("bare"); });
    EXPECT_EQ(bare.GetAvaliableObject(), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[DivideManagementObjectPoolingList] GetAvaliableObject, Component is null."));
}

// A component made from a template by an ObjectPoolingList.
struct PooledEffect : engine::Component, ObjectPoolingBase {
    int initialized = 0;
    void ObjectInitialize() override { ++initialized; }
};

class ObjectPoolingListTest : public testsupport::EngineFixture {
protected:
    ObjectPoolingListTest() {
        // The templates name their component by this string, so the type has to be registered
        // before one is instantiated.
        engine::ComponentRegistry::Global().Register<PooledEffect>("PooledEffect");
        dataDir().Write("FX_Prefab/Pooled.json", R"({"name":"Pooled","components":[{"type":"PooledEffect"}]})");
        dataDir().Write("FX_Prefab/Plain.json", R"({"name":"Plain"})");
        // Drops whatever the loader still holds under these paths, so that the files just written
        // are the ones read.
        ResourceLoader::ReleaseAllResource();
    }
    ~ObjectPoolingListTest() override { ResourceLoader::ReleaseAllResource(); }
    engine::GameObject* parent = engine::GameObject::Create("parent");
};

TEST_F(ObjectPoolingListTest, PreloadedHiddenObjectsAreReusedBeforeNewOnes) {
    ObjectPoolingList<PooledEffect> pool("FX_Prefab/Pooled", parent, false, 3);
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.ActivatedItemCount(), 0);
    EXPECT_EQ(parent->childCount(), 3);
    int added = 0;
    // Set after the three preloaded objects exist, so it hears of later additions: the count stays
    // 0 until the fourth object is made.
    pool.SetNewObjectAdditionalDelegate([&](PooledEffect*) { ++added; });

    PooledEffect* first = pool.GetObject();
    EXPECT_EQ(first, pool[0]);
    pool.GetObject();
    pool.GetObject();
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(added, 0);
    PooledEffect* fourth = pool.GetObject();
    EXPECT_EQ(pool.Count(), 4);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(fourth->initialized, 1);
    EXPECT_EQ(fourth->gameObject().parent(), parent);
    EXPECT_EQ(pool.Item(4), nullptr) << "an index equal to Count";
    EXPECT_EQ(pool.Item(-1), nullptr);

    // Hidden through the engine, with no call to the pool. The pool goes by the object's active
    // state, so this is enough to make it free again.
    first->gameObject().SetActive(false);
    EXPECT_EQ(pool.ActivatedItemCount(), 3);
    EXPECT_EQ(pool.GetObject(), first);

    pool.SetAllObjectActive(false);
    std::vector<int> positions;
    pool.LoopAllObjectList([&](PooledEffect*, int i) { positions.push_back(i); });
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3}));
    int visited = 0;
    pool.LoopAllObjectList([&](PooledEffect*) { ++visited; });
    EXPECT_EQ(visited, 4);
    EXPECT_EQ(pool.Find([&](PooledEffect* e) { return e == fourth; }), fourth);
}

TEST_F(ObjectPoolingListTest, AnObjectDestroyedElsewhereIsPassedOver) {
    ObjectPoolingList<PooledEffect> pool("FX_Prefab/Pooled", parent, false, 2);
    PooledEffect* second = pool[1];
    engine().DestroyImmediate(&pool[0]->gameObject());
    EXPECT_EQ(pool.Count(), 2) << "the pool keeps its entry";
    EXPECT_EQ(pool[0], nullptr);

    pool.SetAllObjectActive(true);
    EXPECT_EQ(pool.ActivatedItemCount(), 1);
    std::vector<int> positions;
    // The position is i + 1 - 1 for an object initialised once, so the sum changes nothing.
    // Reading the field is the point: a dead entry passed in as null would fail here.
    pool.LoopAllObjectList([&](PooledEffect* e, int i) { positions.push_back(i + e->initialized - 1); });
    EXPECT_EQ(positions, (std::vector<int>{1}));
    int visited = 0;
    pool.LoopAllObjectList([&](PooledEffect* e) { visited += e->initialized; });
    EXPECT_EQ(visited, 1);
    EXPECT_EQ(pool.Find([](PooledEffect* e) { return e->initialized > 0; }), second);

    pool.SetAllObjectActive(false);
    // The dead entry at index 0 is passed over and the live object behind it is reused, so the
    // count stays at 2. The divide-managed pool makes a new item in the same situation.
    EXPECT_EQ(pool.GetObject(), second);
    EXPECT_EQ(pool.Count(), 2);
}

TEST_F(ObjectPoolingListTest, MissingTemplateOrComponentMakesNothing) {
    engine::LogCapture log;
    ObjectPoolingList<PooledEffect> missing("FX_Prefab/None", parent, false);
    EXPECT_EQ(missing.GetObject(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ObjectPoolingList] GetObject, Prefab instance is null. path= FX_Prefab/None"));
    ObjectPoolingList<PooledEffect> plain("FX_Prefab/Plain", parent, false);
    EXPECT_EQ(plain.GetObject(), nullptr);
    EXPECT_EQ(plain.Count(), 0);
    // Runs a frame before the children are counted, so that a removal put off to the end of the
    // frame has taken effect.
    Step();
    EXPECT_EQ(parent->childCount(), 0) << "the object without the component is not left behind";
}

}  // namespace
