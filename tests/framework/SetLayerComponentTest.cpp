/*
 * Checks that a layer name reaches an object and its children, that only the first usable name
 * counts, and that an unknown name changes nothing but the log.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/SetLayerComponent.h"
#include "support/EngineFixture.h"

namespace {

using SetLayerComponentTest = testsupport::EngineFixture;

TEST_F(SetLayerComponentTest, SetLayerAppliesOnceToTheWholeTree) {
    engine().layers().Define(8, "Popup");
    engine().layers().Define(9, "InGameUnit");
    auto* o = engine::GameObject::Create("O");
    auto* child = engine::GameObject::Create("C");
    child->SetParent(o);
    // An inactive child has to receive the layer as well.
    child->SetActive(false);
    auto* set = o->AddComponent<krov::SetLayerComponent>();
    EXPECT_EQ(o->layer(), 0);  // no layer name given: nothing on creation
    // The empty name is ignored and does not use up the single change: "Popup" still applies after
    // it, and "InGameUnit" then comes too late.
    set->SetLayer("");
    set->SetLayer("Popup");
    set->SetLayer("InGameUnit");
    EXPECT_EQ(o->layer(), 8);
    EXPECT_EQ(child->layer(), 8);
}

TEST_F(SetLayerComponentTest, UnknownLayerNameIsReportedAndNotApplied) {
    auto* set = engine::GameObject::Create("O")->AddComponent<krov::SetLayerComponent>();
    engine::LogCapture log;
    set->SetLayer("NoSuchLayer");
    EXPECT_TRUE(log.Contains("[SetLayerComponent] SetLayer, unknown layer name. layerName= NoSuchLayer"));
    EXPECT_EQ(set->gameObject().layer(), 0);
}

}  // namespace
