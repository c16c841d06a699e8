// Step 2 of sugar honeycomb: the force bar's zone and overlap rules, the tap cooldown, one
// group broken per good tap, the freed shape, the crack of a bad tap, and time-up.
#include "Engine/Core/Log.h"
#include "HoneycombTestKit.h"

namespace honeycomb_test {
namespace {

TEST(ForceBarOverlap, OnlyAStrictOverlapCounts) {
    struct Case {
        const char* name;
        engine::UIRect line;
        bool overlaps;
    };
    // The zone spans 100..160 in height. A line of 155..165 shares 155..160 with it and counts,
    // while one of 160..170 shares only the edge at 160 and does not.
    const engine::UIRect zone{{0.0f, 100.0f}, {100.0f, 160.0f}};
    const Case cases[] = {
        {"inside", {{0.0f, 120.0f}, {100.0f, 130.0f}}, true},
        {"across the top edge", {{0.0f, 155.0f}, {100.0f, 165.0f}}, true},
        {"across the bottom edge", {{0.0f, 95.0f}, {100.0f, 105.0f}}, true},
        {"touching the top edge", {{0.0f, 160.0f}, {100.0f, 170.0f}}, false},
        {"touching the bottom edge", {{0.0f, 90.0f}, {100.0f, 100.0f}}, false},
        {"above", {{0.0f, 200.0f}, {100.0f, 210.0f}}, false},
        {"beside, sharing only a side", {{100.0f, 120.0f}, {200.0f, 130.0f}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ForceBar::IsOverlapping(zone, c.line), c.overlaps) << c.name;
        EXPECT_EQ(ForceBar::IsOverlapping(c.line, zone), c.overlaps) << c.name << ", either way round";
    }
}

TEST_F(HoneycombTable, ResetBarDrawsWholeHeightsFrom50To99AndKeepsTheZoneOffTheEnds) {
    Build();
    step2->SetActive(true);
    const float width = zoneRect->SizeDelta().x;
    bool sawLowest = false;
    bool sawHighest = false;
    // The heights 50 to 99 are 50 values. If they are equally likely, 2000 draws miss a given one
    // with a chance of about 3e-18, so expecting both ends is not a gamble.
    for (int i = 0; i < 2000; ++i) {
        bar->ResetBar();
        const float h = zoneRect->SizeDelta().y;
        const float y = zoneRect->AnchoredPosition().y;
        ASSERT_EQ(h, std::floor(h));
        ASSERT_GE(h, 50.0f);
        ASSERT_LE(h, 99.0f);
        ASSERT_GE(y, ForceBar::kZoneMargin);
        // The position is the zone's centre, so half its height comes off as well as the margin:
        // on a bar of 600, a zone of 80 may be centred no higher than 560 minus the margin.
        ASSERT_LE(y, bar->BarHeight() - h * 0.5f - ForceBar::kZoneMargin);
        ASSERT_EQ(zoneRect->SizeDelta().x, width);
        ASSERT_EQ(zoneRect->AnchoredPosition().x, 0.0f);
        sawLowest |= h == 50.0f;
        sawHighest |= h == 99.0f;
    }
    EXPECT_TRUE(sawLowest && sawHighest);
}

TEST_F(HoneycombTable, ATapPausesTheLineAndCountsOnlyWhenItsRectangleOverlapsTheZone) {
    Build();
    step2->SetActive(true);
    rt.StepSeconds(0.3f);
    // Asserted first, because the check that a tap stops the line would prove nothing on a line
    // that never ran.
    ASSERT_TRUE(bar->IsLineMoving());
    // The line is 10 tall: centred at 235 it spans 230..240, just inside a zone of 200..260.
    PlaceLine(235.0f, 230.0f, 60.0f);
    EXPECT_TRUE(bar->GetForce());
    EXPECT_FALSE(bar->IsLineMoving());
    PlaceLine(265.0f, 230.0f, 60.0f);  // 260..270: touches the top edge only
    // The line is still paused from the first tap. GetForce judges the rectangles as they stand,
    // so the two misses need no restart.
    EXPECT_FALSE(bar->GetForce());
    PlaceLine(195.0f, 230.0f, 60.0f);  // 190..200: touches the bottom edge only
    EXPECT_FALSE(bar->GetForce());
}

TEST_F(HoneycombTable, EachGoodTapBreaksOneGroupAndTheLastFreesTheShape) {
    Build();
    controller->StartGame(Shape(1));
    Honeycomb* candy = Candy();
    std::vector<glm::vec3> rest;
    std::vector<OuterPiece*> pieces;
    for (const auto& child : candy->GetGameObject()->Children()) {
        // Rest positions are taken before any tap, since breaking moves the pieces and the
        // distances below are measured from here.
        if (auto* piece = child->GetComponent<OuterPiece>()) {
            pieces.push_back(piece);
            rest.push_back(piece->GetTransform().Position());
        }
    }
    ASSERT_EQ(pieces.size(), 6u);
    TraceToStep2();
    ASSERT_EQ(candy->GroupsLeft(), 3);

    for (int tap = 1; tap <= 3; ++tap) {
        SCOPED_TRACE(tap);
        // The line spans 295..305 inside a zone of 260..340. No frame runs before the tap, so the
        // line cannot drift off.
        PlaceLine(300.0f, 300.0f, 80.0f);
        control->Step2OnPointerDown();
        EXPECT_EQ(candy->GroupsLeft(), 3 - tap);
        EXPECT_EQ(candy->PiecesBroken(), 2 * tap);
        EXPECT_EQ(Count(SoundType::SFX_Honeycomb_Break), tap);
        if (tap == 1) {
            EXPECT_FALSE(step2Tut->ActiveSelf());
        }
        if (tap < 3) {
            // During the cooldown a tap is ignored even with the line right in the zone.
            rt.StepSeconds(0.5f);
            PlaceLine(300.0f, 300.0f, 80.0f);
            control->Step2OnPointerDown();
            EXPECT_EQ(candy->GroupsLeft(), 3 - tap);
            EXPECT_FALSE(bar->IsLineMoving());
            // The cooldown is still on half a second after the tap that counted and must be over
            // by one second, with two frames of slack for rounding. The ignored tap in between
            // must not prolong it.
            rt.StepSeconds(0.5f + 2 * kFrame);
            EXPECT_FALSE(control->IsStepCoolDown());
            EXPECT_TRUE(bar->IsLineMoving()) << "the line runs again after the cooldown";
            EXPECT_EQ(wins, 0);
        }
    }
    // No frame has run since the third tap, so the win has to be raised inside that tap and not at
    // the end of the break animation.
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(candy->Needle()->GetGameObject()->ActiveSelf());
    rt.StepSeconds(1.2f);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const glm::vec3 moved = pieces[i]->GetTransform().Position() - rest[i];
        // The kit's break directions are not unit vectors: (2, 1, 0) is about 2.24 long.
        // Normalising makes the dot product a distance in units.
        const glm::vec3 unit = glm::normalize(pieces[i]->BreakDir());
        // A crack of 1 unit (cut short for the last group), then 15 more once the shape is free.
        const float along = glm::dot(moved, unit);
        EXPECT_TRUE(std::abs(along - 16.0f) < 1e-3f || std::abs(along - 15.0f) < 1e-3f)
            << pieces[i]->GetGameObject()->Name() << " moved " << along;
        EXPECT_NEAR(glm::length(moved - along * unit), 0.0f, 1e-3f) << "straight along its break direction";
        EXPECT_FALSE(pieces[i]->GetGameObject()->ActiveSelf());
    }
    EXPECT_NEAR(candy->Shape()->GetTransform().LocalScale().x, Honeycomb::kFreedShapeScale, 1e-4f);
    EXPECT_FALSE(candy->IsCracked());
    EXPECT_FALSE(SugarHoneycombController::PrevShape()) << "a win leaves nothing to replay";
}

TEST_F(HoneycombTable, AMissCracksTheCandyAndLoses) {
    Build();
    controller->StartGame(Shape(1));
    TraceToStep2();
    PlaceLine(265.0f, 230.0f, 60.0f);  // on the edge
    control->Step2OnPointerDown();
    EXPECT_EQ(loses, 1);
    EXPECT_TRUE(Candy()->IsCracked());
    // A miss breaks nothing: all three groups are still there when the game is lost.
    EXPECT_EQ(Candy()->GroupsLeft(), 3);
    EXPECT_EQ(Count(SoundType::SFX_Honeycomb_Break_Fail), 1);
    EXPECT_EQ(Count(SoundType::SFX_Honeycomb_Break), 0);
    EXPECT_EQ(SugarHoneycombController::PrevShape(), 1);
    EXPECT_FALSE(control->GetGameObject()->ActiveSelf());
}

TEST_F(HoneycombTable, TimeUpWhileBreakingLoses) {
    // The game time has to outlast the trace and the wait into step 2, yet run out within the
    // three seconds stepped afterwards. A change to the needle speed, kSide or kNextStepDelay can
    // upset that balance.
    Build(12.0f);
    controller->StartGame(Shape(1));
    TraceToStep2();
    ASSERT_EQ(wins + loses, 0);
    rt.StepSeconds(3.0f);
    EXPECT_EQ(loses, 1);
    EXPECT_EQ(controller->Result(), MiniGameResult::Lose);
}

TEST_F(HoneycombTable, ACandyWithoutPieceGroupsIsRefusedWithALoggedError) {
    Build();
    engine::LogCapture log;
    // Shape 3 is the catalog's candy with zero groups, which step 2 could never finish, so the
    // start itself must fail and leave no candy behind.
    controller->StartGame(Shape(3));
    rt.StepFrames(1);
    EXPECT_FALSE(controller->IsGameStart());
    EXPECT_EQ(Candy(), nullptr);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no groups of outer pieces"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "shape 3"));

    // The same controller is used again without a rebuild, so the refusal must not leave it half
    // started.
    controller->StartGame(Shape(1));
    EXPECT_TRUE(controller->IsGameStart()) << "another shape can still be played";
}

}  // namespace
}  // namespace honeycomb_test
