#include "game/frame/game_environment.h"

#include <algorithm>
#include <vector>

namespace wb {
namespace {
// Live bindings in the order they were made; the last one is current. Worlds
// may end in any order (tests), so each removes only itself.
std::vector<GameEnvironment*>& Bindings() {
    static std::vector<GameEnvironment*> bindings;
    return bindings;
}
}  // namespace

GameEnvironment::GameEnvironment(World& world, std::filesystem::path dataFolder)
    : _world(world), _dataFolder(std::move(dataFolder)) {
    Bindings().push_back(this);
}

GameEnvironment::~GameEnvironment() {
    std::erase(Bindings(), this);
}

GameEnvironment* GameEnvironment::Current() {
    return Bindings().empty() ? nullptr : Bindings().back();
}

World* GameEnvironment::CurrentWorld() {
    GameEnvironment* current = Current();
    return current ? &current->world() : nullptr;
}

}  // namespace wb
