/*
 * Checks the lobby's person models in three stages: the mapping between type, name and prefab
 * path, the animated models, and the pooled customers that gain and lose a body. The mapping tests
 * need no world. The model tests build a person through UtilInstantiate::CreatePeople, drive it
 * through PeopleAnimator or by writing the "isWalking" float, then tick the world and read joint
 * angles. The customer tests pass one PfPeopleCustomer through the pool and back, and they tick
 * before counting children because a replaced or dropped body stays a child until the frame ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/render/renderable_mesh.h"
#include "game/flow/lobby/animator_parameter_bands.h"
#include "game/flow/lobby/pf_people_customer.h"
#include "game/flow/lobby/util_instantiate.h"
#include "tests/game/lobby/lobby_fixture.h"

namespace wb::test {
namespace {

using PeopleType = DescriptorElement::PeopleType;

TEST(DescriptorElementTest, ModelNamesAndPaths) {
    struct Case {
        PeopleType type;
        const char* path;
    };
    // The number after the underscore becomes a suffix in parentheses, so TPFemaleA_1 gives
    // "TPFemaleA (1)", while 0 gives the bare name. Values without one model of their own,
    // including 57 from outside the enum's models, have to give an empty path.
    for (const Case& c : {Case{PeopleType::TPFemaleA_0, "Prefabs/People/TPFemaleA"},
                          Case{PeopleType::TPFemaleA_1, "Prefabs/People/TPFemaleA (1)"},
                          Case{PeopleType::TPFemaleD_12, "Prefabs/People/TPFemaleD (12)"},
                          Case{PeopleType::TPMaleA_8, "Prefabs/People/TPMaleA (8)"},
                          Case{PeopleType::TPMaleD_15, "Prefabs/People/TPMaleD (15)"},
                          Case{PeopleType::None, ""}, Case{PeopleType::RandomFemail, ""},
                          Case{PeopleType::RandomMale, ""}, Case{PeopleType::RandomPeople, ""},
                          Case{PeopleType::_PeopleCount_, ""}, Case{static_cast<PeopleType>(57), ""}})
        EXPECT_EQ(UtilInstantiate::_GetPrefabNameOfPeople(c.type), c.path) << static_cast<int>(c.type);
    // The set drops repeated names, so two types sharing a name would leave it smaller than
    // kPeopleCount.
    std::set<std::string_view> names(DescriptorElement::kPeopleModelNames.begin(),
                                     DescriptorElement::kPeopleModelNames.end());
    EXPECT_EQ(names.size(), static_cast<std::size_t>(DescriptorElement::kPeopleCount));
}

TEST(DescriptorElementTest, RandomTypesStayInTheirRangeAndReachBothEnds) {
    struct Case {
        PeopleType (*draw)(RandomGenerator&);
        int min, max;  // inclusive
    };
    // One generator runs through all three cases, so each case continues the sequence where the
    // one before it stopped.
    RandomGenerator random(7);
    for (const Case& c :
         {Case{&DescriptorElement::GetRandomPeople, 0, 19}, Case{&DescriptorElement::GetRandomFemale, 0, 9},
          Case{&DescriptorElement::GetRandomMale, 10, 19}}) {
        std::set<int> seen;
        // With even draws over at most 20 values, 2000 rounds make it practically impossible to
        // miss one, so a missing value points at the range and not at luck.
        for (int i = 0; i < 2000; ++i) {
            const int value = static_cast<int>(c.draw(random));
            ASSERT_GE(value, c.min);
            ASSERT_LE(value, c.max);
            seen.insert(value);
        }
        // The asserts above keep each value inside the range, so a full count proves that every
        // value came up: 20 for 0 to 19, and 10 for 10 to 19.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min + 1));
    }
}

// The random placeholders have to resolve to a model of the right half: 0 to 9 female, 10 to 19
// male.
TEST(DescriptorElementTest, SolidTypes) {
    RandomGenerator random(11);
    for (int i = 0; i < 200; ++i) {
        const int female =
            static_cast<int>(DescriptorElement::ToSolidPeopleType(PeopleType::RandomFemail, random));
        const int male =
            static_cast<int>(DescriptorElement::ToSolidPeopleType(PeopleType::RandomMale, random));
        const int any =
            static_cast<int>(DescriptorElement::ToSolidPeopleType(PeopleType::RandomPeople, random));
        EXPECT_TRUE(female >= 0 && female <= 9) << female;
        EXPECT_TRUE(male >= 10 && male <= 19) << male;
        EXPECT_TRUE(any >= 0 && any <= 19) << any;
    }
    // Types that are not random placeholders come back unchanged, even None and the count marker,
    // which have no model.
    for (PeopleType kept :
         {PeopleType::None, PeopleType::TPFemaleB_16, PeopleType::TPMaleC_9, PeopleType::_PeopleCount_})
        EXPECT_EQ(DescriptorElement::ToSolidPeopleType(kept, random), kept);
}

// ---- the shipped person models ---------------------------------------------

class PeopleModelTest : public LobbyTest {
protected:
    // Builds a fresh, parentless model on each call. It uses EXPECT_NE because the fatal ASSERT
    // macros only compile in functions returning void.
    GameObject& Model(PeopleType type) {
        GameObject* model = UtilInstantiate::CreatePeople(type, nullptr);
        EXPECT_NE(model, nullptr) << UtilInstantiate::_GetPrefabNameOfPeople(type);
        return *model;
    }
    // Maps an Euler angle from 0..360 to -180..180, so 350 becomes -10 and 30 stays 30. Without it
    // a slight backward swing would read as almost a full turn.
    static float Angle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
};

TEST_F(PeopleModelTest, EveryModelLoadsWithAnAnimatedPeopleAnimator) {
    for (std::int32_t i = 0; i < DescriptorElement::kPeopleCount; ++i) {
        const auto type = static_cast<PeopleType>(i);
        const std::string path = UtilInstantiate::_GetPrefabNameOfPeople(type);
        // Adds the prefab path to each failure below, which would otherwise not tell which of the
        // models failed.
        SCOPED_TRACE(path);
        const GameObject* prototype = env.library.Load(path);
        // Reports the content errors before the null check, since that check ends the test and
        // would hide why the load failed.
        for (const ContentError& e : env.library.ErrorsOf(path)) ADD_FAILURE() << e.ToString();
        ASSERT_NE(prototype, nullptr);
        GameObject& model = Model(type);
        EXPECT_EQ(model.name(), DescriptorElement::PeopleModelName(type));
        PeopleAnimator* people = model.GetComponentInChildren<PeopleAnimator>();
        ASSERT_NE(people, nullptr);
        ASSERT_NE(people->animator(), nullptr);
        EXPECT_EQ(people->paramNameWalk(), "isWalking");
        const auto& blends = people->animator()->blends();
        // The parameter that PeopleAnimator writes has to drive a blend in the prefab's own
        // animator; the two are matched only by this string.
        EXPECT_TRUE(std::any_of(blends.begin(), blends.end(),
                                [](const AnimatorBlend& b) { return b.parameter == "isWalking"; }));
        // The walking and idle tests look joints up by these paths and use the result unchecked,
        // so a renamed joint should fail here first.
        for (const char* joint : {"Hips", "Hips/Torso", "Hips/Torso/Head", "Hips/Torso/ArmL",
                                  "Hips/Torso/ArmR", "Hips/LegL", "Hips/LegR"})
            EXPECT_NE(model.FindChild(joint), nullptr) << joint;
    }
}

// The letter in a type name picks the family and the number the variant: C_6 and C_16 match in
// height, while C_6 and B_2 do not.
TEST_F(PeopleModelTest, FamiliesShareASilhouetteAndVariantsDifferInColour) {
    // Height of the head joint stands in for the silhouette.
    auto headHeight = [&](PeopleType type) {
        GameObject& model = Model(type);
        return model.FindChild("Hips/Torso/Head")->transform().position().y;
    };
    EXPECT_FLOAT_EQ(headHeight(PeopleType::TPMaleC_6), headHeight(PeopleType::TPMaleC_16));
    EXPECT_FLOAT_EQ(headHeight(PeopleType::TPFemaleA_0), headHeight(PeopleType::TPFemaleA_19));
    EXPECT_NE(headHeight(PeopleType::TPMaleC_6), headHeight(PeopleType::TPMaleB_2));
    EXPECT_NE(headHeight(PeopleType::TPFemaleC_0), headHeight(PeopleType::TPFemaleD_11));
    // Each look is the text of all material colours in renderer order, with "-;" for an empty
    // slot, so two variants count as equal only if every slot matches.
    std::set<std::string> looks;
    for (std::int32_t i = 0; i < DescriptorElement::kPeopleCount; ++i) {
        GameObject& model = Model(static_cast<PeopleType>(i));
        std::string look;
        for (MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>(true))
            for (const auto& m : r->sharedMaterials())
                look += m ? std::to_string(m->color.r) + "," + std::to_string(m->color.g) + "," +
                                std::to_string(m->color.b) + ";"
                          : "-;";
        looks.insert(look);
    }
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(DescriptorElement::kPeopleCount));
}

TEST_F(PeopleModelTest, WalkSwingsLegsAndArmsIdleStandsStill) {
    GameObject& model = Model(PeopleType::TPMaleA_8);
    PeopleAnimator& people = *model.GetComponent<PeopleAnimator>();
    Transform& legL = model.FindChild("Hips/LegL")->transform();
    Transform& legR = model.FindChild("Hips/LegR")->transform();
    Transform& armL = model.FindChild("Hips/Torso/ArmL")->transform();
    people.BeginAnimWalking();
    // Lets the walk run for 32 frames first, so that the samples below do not start at the change
    // from the resting pose.
    env.Tick(32);
    // The extremes start at 0, so the measured range includes the upright pose: a leg moving
    // between 10 and 45 degrees counts as 45.
    float legMin = 0, legMax = 0, armMin = 0, armMax = 0;
    bool opposite = true;
    for (int i = 0; i < 64; ++i) {
        env.Tick();
        const float l = Angle(legL.localEulerAngles().x);
        const float r = Angle(legR.localEulerAngles().x);
        const float a = Angle(armL.localEulerAngles().x);
        legMin = std::min(legMin, l), legMax = std::max(legMax, l);
        armMin = std::min(armMin, a), armMax = std::max(armMax, a);
        // A positive product means both legs lean the same way. Angles up to 5 degrees are skipped
        // because the legs cross near zero: 20 and -18 pass, 20 and 3 fail, and 4 and 3 are
        // ignored.
        if (std::abs(l) > 5 && l * r > 0) opposite = false;
    }
    EXPECT_GT(legMax - legMin, 40.0f);
    EXPECT_GT(armMax - armMin, 30.0f);
    EXPECT_TRUE(opposite);

    people.BeginAnimIdle();
    // BeginAnimIdle may choose among several idle values, so the test accepts whichever one it
    // finds in VAL_IDLE.
    const float idle = people.animator()->GetFloat("isWalking");
    EXPECT_NE(std::find(PeopleAnimator::VAL_IDLE.begin(), PeopleAnimator::VAL_IDLE.end(), idle),
              PeopleAnimator::VAL_IDLE.end());
    // Gives the walk 64 frames to fade out before the legs are required to stay within one degree.
    env.Tick(64);
    for (int i = 0; i < 32; ++i) {
        env.Tick();
        EXPECT_LT(std::abs(Angle(legL.localEulerAngles().x)), 1.0f);
        EXPECT_LT(std::abs(Angle(legR.localEulerAngles().x)), 1.0f);
    }
}

TEST_F(PeopleModelTest, IdleVariantsMoveDifferentParts) {
    const std::array<const char*, 6> joints{
        "Hips", "Hips/Torso", "Hips/Torso/Head", "Hips/Torso/ArmL", "Hips/Torso/ArmR", "Hips/LegL"};
    std::vector<std::vector<float>> motions;  // per variant: how far each joint moves over 6 s
    for (float value : PeopleAnimator::VAL_IDLE) {
        GameObject& model = Model(PeopleType::TPFemaleB_11);
        Animator& animator = *model.GetComponent<Animator>();
        // Sets the parameter directly, because BeginAnimIdle takes no argument and could not be
        // made to visit each variant in turn.
        animator.SetFloat("isWalking", value);
        // The rest pose is read after one frame under the new value, so motion is measured from
        // within this variant.
        env.Tick();
        std::vector<vec3> rest;
        for (const char* joint : joints)
            rest.push_back(model.FindChild(joint)->transform().localEulerAngles());
        std::vector<float> motion(joints.size(), 0.0f);
        for (int frame = 0; frame < 6 * 64; ++frame) {
            env.Tick();
            for (std::size_t j = 0; j < joints.size(); ++j) {
                const Transform& t = model.FindChild(joints[j])->transform();
                const vec3 d = t.localEulerAngles() - rest[j];
                // Adding 360 before fmod keeps the difference positive across the wrap: from 350
                // to 5 gives -345, then 15; from 5 to 350 gives 345, which Angle turns into -15.
                // The hips also score their sideways offset times 100, so a shift of 0.02 counts
                // like 2 degrees, and their height is left out.
                for (int axis = 0; axis < 3; ++axis)
                    motion[j] = std::max(
                        motion[j],
                        std::abs(Angle(std::fmod(d[axis] + 360.0f, 360.0f))) +
                            (j == 0 ? 100 * glm::length(t.localPosition() - vec3(0, t.localPosition().y, 0))
                                    : 0.0f));
            }
        }
        EXPECT_TRUE(std::any_of(motion.begin(), motion.end(), [](float m) { return m > 1.0f; })) << value;
        motions.push_back(motion);
        // Removes this variant's model so that only one is animated at a time.
        env.world.Destroy(model);
    }
    for (std::size_t a = 0; a < motions.size(); ++a)
        for (std::size_t b = a + 1; b < motions.size(); ++b) {
            // Two variants differ if at least one joint's peak motion is more than 1 apart; peaks
            // of 10 and 3 against 10 and 0 differ by 3 and pass.
            float difference = 0;
            for (std::size_t j = 0; j < joints.size(); ++j)
                difference = std::max(difference, std::abs(motions[a][j] - motions[b][j]));
            EXPECT_GT(difference, 1.0f) << a << " vs " << b;
        }
}

TEST_F(PeopleModelTest, BandsSwitchOneStateAtATime) {
    GameObject& model = Model(PeopleType::TPFemaleD_11);
    auto& bands = *model.GetComponent<AnimatorParameterBands>();
    Animator& animator = *model.GetComponent<Animator>();
    // Zero lies in no band, and each other value has to lie in exactly one.
    for (float value : {0.0f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 11.0f}) {
        animator.SetFloat("isWalking", value);
        // Applies the bands directly, so the flags can be read without ticking the world.
        bands.Apply();
        int on = 0;
        for (const auto& band : bands.bands()) {
            // The lower bound belongs to the band and the upper one does not, so neighbours
            // sharing a border are never both on.
            const bool inside = value >= band.min && value < band.max;
            EXPECT_FLOAT_EQ(animator.GetFloat(band.parameter), inside ? 1.0f : 0.0f) << band.parameter;
            on += inside;
        }
        EXPECT_EQ(on, value == 0.0f ? 0 : 1) << value;
    }
}

// A PeopleAnimator on an object without an Animator has to accept both calls and a frame, and its
// animator stays null.
TEST_F(PeopleModelTest, WithoutAnAnimatorNothingHappens) {
    GameObject& bare = env.world.CreateObject("Bare");
    PeopleAnimator& people = bare.AddComponent<PeopleAnimator>();
    people.BeginAnimIdle();
    people.BeginAnimWalking();
    env.Tick();
    EXPECT_EQ(people.animator(), nullptr);
}

// ---- pooled customers -------------------------------------------------------

TEST_F(LobbyTest, ReturnedCustomerHasNoBodyUntilGivenAType) {
    Managers& host = StartHost();
    ObjectPoolManager& pool = *host.ObjectPool();
    GameObject& parent = env.world.CreateObject("Parent");
    PfPeopleCustomer* customer = pool.PopupPeopleCustomer(&parent);
    ASSERT_NE(customer, nullptr);
    // A frame passes with no type set, and still no body may appear.
    env.Tick();
    EXPECT_EQ(customer->people(), nullptr);

    // Setting a type builds the body within the call, before any tick.
    customer->SetPeopleType(PeopleType::TPMaleB_2);
    ASSERT_NE(customer->people(), nullptr);
    EXPECT_EQ(customer->people()->name(), "TPMaleB (2)");
    EXPECT_EQ(customer->people()->parent(), &customer->gameObject());
    ASSERT_NE(customer->AnimatePeople(), nullptr);
    customer->ShowCustomer(false);
    EXPECT_FALSE(customer->people()->activeSelf());
    customer->ShowCustomer(true);
    EXPECT_TRUE(customer->people()->activeSelf());

    // A new type replaces the body; the old one goes at the end of the frame.
    customer->SetPeopleType(PeopleType::TPFemaleA_1);
    env.Tick();
    ASSERT_EQ(customer->gameObject().childCount(), 1u);
    EXPECT_EQ(customer->gameObject().child(0).name(), "TPFemaleA (1)");

    // Returning resets the type and drops the body pointers at once, but the child object itself
    // is only gone after the next tick.
    pool.ReturnPeopleCustomer(Ref<PfPeopleCustomer>(customer));
    EXPECT_EQ(customer->peopleType(), PeopleType::RandomPeople);
    EXPECT_EQ(customer->people(), nullptr);
    EXPECT_EQ(customer->AnimatePeople(), nullptr);
    env.Tick();
    EXPECT_EQ(customer->gameObject().childCount(), 0u);

    PfPeopleCustomer* again = pool.PopupPeopleCustomer(&parent);
    // The pool hands out the same instance again, so anything left from its first use would show
    // below.
    ASSERT_EQ(again, customer);
    env.Tick(4);
    EXPECT_EQ(again->people(), nullptr);
    EXPECT_EQ(again->gameObject().childCount(), 0u);
    again->SetPeopleType(PeopleType::TPMaleD_15);
    ASSERT_NE(again->people(), nullptr);
    EXPECT_EQ(again->people()->name(), "TPMaleD (15)");
}

TEST_F(LobbyTest, TypeFromTheTemplateBuildsTheBodyOnTheFirstFrame) {
    env.Write("Prefabs/Test/Customer",
              R"({"name": "Customer", "components": [{"type": "PfPeopleCustomer",
                  "settings": {"_peopleType": "TPMaleC_12"}}]})");
    GameObject* customer = env.library.Instantiate("Prefabs/Test/Customer");
    ASSERT_NE(customer, nullptr);
    PfPeopleCustomer& pooled = *customer->GetComponent<PfPeopleCustomer>();
    // Instantiating only stores the type from the template; the body has to wait for the first
    // frame.
    EXPECT_EQ(pooled.people(), nullptr);
    env.Tick();
    ASSERT_NE(pooled.people(), nullptr);
    EXPECT_EQ(pooled.people()->name(), "TPMaleC (12)");
    EXPECT_EQ(customer->childCount(), 1u);
}

TEST_F(LobbyTest, ShippedCustomerTemplateIsThePooledKind) {
    const std::string path = "Prefabs/Element/PfPeopleCustomer";
    const GameObject* prototype = env.library.Load(path);
    ASSERT_NE(prototype, nullptr);
    EXPECT_TRUE(env.library.ErrorsOf(path).empty());
    ASSERT_NE(prototype->GetComponent<PfPeopleCustomer>(), nullptr);
    // Models are numbered from 0, so a negative type means that the template names no particular
    // person and gets one later through SetPeopleType.
    EXPECT_LT(static_cast<int>(prototype->GetComponent<PfPeopleCustomer>()->peopleType()), 0);
}

}  // namespace
}  // namespace wb::test
