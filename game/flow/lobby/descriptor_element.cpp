/*
 * Turns a requested person type into a concrete one, and a concrete one into its model name. The
 * overloads without a generator pass on the shared RandomGenerator instance, so both forms draw in
 * the same way. The draws rely on the enum's order: female values first, male ones from
 * kFirstMale, the count last.
 */
#include "game/flow/lobby/descriptor_element.h"

#include "game/archive/random_generator.h"

namespace wb::DescriptorElement {

bool HasModel(PeopleType type) {
    const auto value = static_cast<std::int32_t>(type);
    // Both bounds matter: requests are negative and the count is itself an enum value, so 19 has a
    // model while -1 and 20 have none.
    return value >= 0 && value < kPeopleCount;
}

std::string_view PeopleModelName(PeopleType type) {
    if (!HasModel(type)) return {};
    return kPeopleModelNames[static_cast<std::size_t>(type)];
}

PeopleType GetRandomPeople() {
    return GetRandomPeople(RandomGenerator::Instance());
}
PeopleType GetRandomFemale() {
    return GetRandomFemale(RandomGenerator::Instance());
}
PeopleType GetRandomMale() {
    return GetRandomMale(RandomGenerator::Instance());
}

PeopleType GetRandomPeople(RandomGenerator& random) {
    return static_cast<PeopleType>(random.GetRange(0, kPeopleCount));
}

PeopleType GetRandomFemale(RandomGenerator& random) {
    // The upper bound is exclusive, as kFirstMale (10) is already a male model.
    return static_cast<PeopleType>(random.GetRange(0, kFirstMale));
}

PeopleType GetRandomMale(RandomGenerator& random) {
    return static_cast<PeopleType>(random.GetRange(kFirstMale, kPeopleCount));
}

PeopleType ToSolidPeopleType(PeopleType type) {
    return ToSolidPeopleType(type, RandomGenerator::Instance());
}

PeopleType ToSolidPeopleType(PeopleType type, RandomGenerator& random) {
    switch (type) {
        case PeopleType::RandomFemail:
            return GetRandomFemale(random);
        case PeopleType::RandomMale:
            return GetRandomMale(random);
        case PeopleType::RandomPeople:
            return GetRandomPeople(random);
        // None passes through here too, so the result can still be a type without a model.
        default:
            return type;
    }
}

}  // namespace wb::DescriptorElement
