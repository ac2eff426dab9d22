#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/fields.h"

namespace wb {

class RandomGenerator;

// The twenty person models a lobby customer can have and the ways to ask for
// a random one (DescriptorElement is shared by the modules that describe
// game elements, each in its own header).
namespace DescriptorElement {

enum class PeopleType : std::int32_t {
    None = -4,
    RandomFemail = -3,
    RandomMale = -2,
    RandomPeople = -1,
    TPFemaleA_0 = 0,
    TPFemaleA_1 = 1,
    TPFemaleA_19 = 2,
    TPFemaleB_11 = 3,
    TPFemaleB_16 = 4,
    TPFemaleC_0 = 5,
    TPFemaleC_3 = 6,
    TPFemaleC_17 = 7,
    TPFemaleD_11 = 8,
    TPFemaleD_12 = 9,
    TPMaleA_8 = 10,
    TPMaleA_16 = 11,
    TPMaleB_2 = 12,
    TPMaleC_6 = 13,
    TPMaleC_7 = 14,
    TPMaleC_9 = 15,
    TPMaleC_12 = 16,
    TPMaleC_16 = 17,
    TPMaleD_2 = 18,
    TPMaleD_15 = 19,
    _PeopleCount_ = 20,
};

inline constexpr std::int32_t kPeopleCount = static_cast<std::int32_t>(PeopleType::_PeopleCount_);
// Female models are 0 to 9, male ones 10 to 19.
inline constexpr std::int32_t kFirstMale = static_cast<std::int32_t>(PeopleType::TPMaleA_8);

// The model names, by value; a model lives at "Prefabs/People/<name>".
inline constexpr std::array<std::string_view, kPeopleCount> kPeopleModelNames{
    "TPFemaleA",   "TPFemaleA (1)", "TPFemaleA (19)", "TPFemaleB (11)", "TPFemaleB (16)",
    "TPFemaleC",   "TPFemaleC (3)", "TPFemaleC (17)", "TPFemaleD (11)", "TPFemaleD (12)",
    "TPMaleA (8)", "TPMaleA (16)",  "TPMaleB (2)",    "TPMaleC (6)",    "TPMaleC (7)",
    "TPMaleC (9)", "TPMaleC (12)",  "TPMaleC (16)",   "TPMaleD (2)",    "TPMaleD (15)",
};

// The model name of a type; empty for values without a model (the
// random requests, None, the count and anything out of range).
std::string_view PeopleModelName(PeopleType type);
bool HasModel(PeopleType type);

// Uniform draws from the game's random numbers: any model, a female one
// (0 to 9) or a male one (10 to 19).
PeopleType GetRandomPeople();
PeopleType GetRandomFemale();
PeopleType GetRandomMale();
PeopleType GetRandomPeople(RandomGenerator& random);
PeopleType GetRandomFemale(RandomGenerator& random);
PeopleType GetRandomMale(RandomGenerator& random);

// Replaces the random requests by a draw of that kind; any other value
// comes back as it is.
PeopleType ToSolidPeopleType(PeopleType type);
PeopleType ToSolidPeopleType(PeopleType type, RandomGenerator& random);

constexpr auto EnumEntries(PeopleType) {
    return std::array{
        EnumEntry{"None", -4},          EnumEntry{"RandomFemail", -3}, EnumEntry{"RandomMale", -2},
        EnumEntry{"RandomPeople", -1},  EnumEntry{"TPFemaleA_0", 0},   EnumEntry{"TPFemaleA_1", 1},
        EnumEntry{"TPFemaleA_19", 2},   EnumEntry{"TPFemaleB_11", 3},  EnumEntry{"TPFemaleB_16", 4},
        EnumEntry{"TPFemaleC_0", 5},    EnumEntry{"TPFemaleC_3", 6},   EnumEntry{"TPFemaleC_17", 7},
        EnumEntry{"TPFemaleD_11", 8},   EnumEntry{"TPFemaleD_12", 9},  EnumEntry{"TPMaleA_8", 10},
        EnumEntry{"TPMaleA_16", 11},    EnumEntry{"TPMaleB_2", 12},    EnumEntry{"TPMaleC_6", 13},
        EnumEntry{"TPMaleC_7", 14},     EnumEntry{"TPMaleC_9", 15},    EnumEntry{"TPMaleC_12", 16},
        EnumEntry{"TPMaleC_16", 17},    EnumEntry{"TPMaleD_2", 18},    EnumEntry{"TPMaleD_15", 19},
        EnumEntry{"_PeopleCount_", 20},
    };
}

}  // namespace DescriptorElement
}  // namespace wb
