/*
 * Fills a queue of pooled customers once, then animates its move towards the counter. _customers
 * and the list from Slots() are matched by index, front first, so their order must stay the same.
 * Walking is a position tween plus a separately started animation, which is why the sequence waits
 * out the move and then sets the idle animation itself. The sequence is awaited by the lobby and
 * checks after its waits that this controller still exists.
 */
#include "game/flow/lobby/controller_customer.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/frame/game_state.h"
#include "game/frame/managers.h"

namespace wb {
namespace {

using PeopleType = DescriptorElement::PeopleType;

ObjectPoolManager* GamePool() {
    Managers* host = Managers::Instance();
    return host ? host->ObjectPool() : nullptr;
}

void TurnToFace(Transform& who, const vec3& target) {
    // Upright: only the direction across the floor counts.
    const vec3 at(target.x, who.position().y, target.z);
    // A target straight above, below or at the same spot leaves no direction to face, so the
    // current rotation is kept.
    if (glm::length(at - who.position()) > 1e-5f) who.LookAt(at);
}

}  // namespace

std::vector<Transform*> ControllerCustomer::Slots() const {
    std::vector<Transform*> slots;
    // Unset or destroyed slots are left out and later ones close the gap: with the middle of three
    // gone, the third gets index 1.
    for (const Ref<Transform>& slot : _customerPosition)
        if (Transform* t = slot.get()) slots.push_back(t);
    return slots;
}

void ControllerCustomer::_Initialize() {
    if (_initialized) return;
    // Set before any work, so a first call that finds no pool is not retried and the queue stays
    // empty.
    _initialized = true;
    ObjectPoolManager* pool = GamePool();
    const Transform* front = _customerFrontPosition.get();
    for (Transform* slot : Slots()) {
        if (!pool) break;
        PfPeopleCustomer* customer = pool->PopupPeopleCustomer(&gameObject());
        // When the pool yields no customer, filling stops and the queue is shorter than the slot
        // list.
        if (!customer) break;
        Transform& t = customer->transform();
        t.SetPosition(slot->position());
        if (front) TurnToFace(t, front->position());
        const PeopleType type = GameState::CustomerUsePrevious
                                    ? static_cast<PeopleType>(GameState::CustomerCurrent)
                                    : DescriptorElement::GetRandomPeople();
        customer->SetPeopleType(type);
        GameState::CustomerCurrent = static_cast<std::int32_t>(type);
        if (PeopleAnimator* animator = customer->AnimatePeople()) animator->BeginAnimIdle();
        _customers.emplace_back(customer);
    }
    _HideOrder();
}

void ControllerCustomer::_HideOrder() {
    if (OrderDialog* dialog = _orderDialog.get()) dialog->gameObject().SetActive(false);
}

void ControllerCustomer::_WalkTo(PfPeopleCustomer& customer, const vec3& to) {
    if (auto* tweens = world().GetService<TweenSystem>())
        tweens->DoMove(customer.transform(), to, _durationCustomerMove);
    if (PeopleAnimator* animator = customer.AnimatePeople()) animator->BeginAnimWalking();
}

Sequence ControllerCustomer::CoroutineNextCustomer(float delay) {
    // Runs inside the lobby's sequence, which may outlive this controller.
    const Ref<ControllerCustomer> self(this);
    // The sequence may be started before OnStart has run; the flag inside makes the second call do
    // nothing.
    _Initialize();
    if (_customers.empty()) co_return;

    const std::vector<Transform*> slots = Slots();
    if (PfCart* cart = _cart.get(); cart && !slots.empty())
        cart->transform().SetPosition(slots[0]->position());

    if (delay > 0) {
        co_await WaitSeconds{delay};
        // After a wait this object may be destroyed, so self has to be tested before any member is
        // touched.
        if (!self) co_return;
    }

    auto* tweens = world().GetService<TweenSystem>();
    // The slot list may have lost entries to destroyed nodes since the queue
    // was filled; read it again.
    const std::vector<Transform*> now = Slots();
    if (Transform* front = _customerFrontPosition.get()) {
        const vec3 counter = front->position();
        if (PfPeopleCustomer* first = _customers.front().get()) _WalkTo(*first, counter);
        if (PfCart* cart = _cart.get(); cart && tweens) {
            if (!now.empty()) cart->transform().SetPosition(now[0]->position());
            // Uses the same target and duration as the first customer's walk, so the cart and its
            // owner arrive together.
            tweens->DoMove(cart->transform(), counter, _durationCustomerMove);
        }
    }
    // Each customer takes the place ahead: customer 1 goes to slot 0 and customer 2 to slot 1.
    // Those whose target slot is missing stay where they are.
    for (std::size_t i = 1; i < _customers.size(); ++i) {
        PfPeopleCustomer* customer = _customers[i].get();
        if (customer && i - 1 < now.size()) _WalkTo(*customer, now[i - 1]->position());
    }

    if (_durationCustomerMove > 0) {
        co_await WaitSeconds{_durationCustomerMove};
        if (!self) co_return;
    }
    // The tween moves only the transform, so the walking animation has to be ended here for
    // everyone.
    for (const Ref<PfPeopleCustomer>& customer : _customers)
        if (PeopleAnimator* animator = customer ? customer->AnimatePeople() : nullptr)
            animator->BeginAnimIdle();
    co_await WaitSeconds{0.5f};
}

}  // namespace wb
