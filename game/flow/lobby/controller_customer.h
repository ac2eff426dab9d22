#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/flow/lobby/order_dialog.h"
#include "game/flow/lobby/pf_cart.h"
#include "game/flow/lobby/pf_people_customer.h"

namespace wb {

// The customer queue in front of the counter and the cart of the front
// customer. The queue is filled once from the object pool, one customer per
// slot (slot 0 nearest the counter); the next-customer sequence walks the
// front customer with the cart to the counter and moves the others up.
class ControllerCustomer final : public Component {
    WB_COMPONENT(ControllerCustomer)

    void Fields(FieldVisitor& v) override {
        v("_orderDialog", _orderDialog);
        v("_cart", _cart);
        v("_customerFrontPosition", _customerFrontPosition);
        v("_customerPosition", _customerPosition);
    }

    PfCart* Cart() const { return _cart.get(); }

    // Fills the queue from the pool, once: each customer at its slot, facing
    // the counter, with the kept customer type on a retry and a random one
    // otherwise (which is kept for the next retry); then hides the order.
    void _Initialize();
    void _HideOrder();
    void _ShowOrder() {}

    // The queue moves up by one place after `delay` seconds; ends 0.5 s
    // after every customer stands idle again.
    Sequence CoroutineNextCustomer(float delay);

    // ---- state ----
    const std::vector<Ref<PfPeopleCustomer>>& customers() const { return _customers; }
    bool initialized() const { return _initialized; }
    float durationCustomerMove() const { return _durationCustomerMove; }
    Transform* customerFrontPosition() const { return _customerFrontPosition.get(); }
    // The queue slots that are set, nearest the counter first.
    std::vector<Transform*> Slots() const;

protected:
    void OnStart() override { _Initialize(); }

private:
    // Starts a walk of `customer` to `to` over the queue move duration.
    void _WalkTo(PfPeopleCustomer& customer, const vec3& to);
    Ref<OrderDialog> _orderDialog;
    Ref<PfCart> _cart;
    Ref<Transform> _customerFrontPosition;
    std::vector<Ref<Transform>> _customerPosition;
    float _durationCustomerMove = 1.0f;
    std::vector<Ref<PfPeopleCustomer>> _customers;
    bool _initialized = false;
};

}  // namespace wb
