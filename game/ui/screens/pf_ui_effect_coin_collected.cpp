/*
 * Plays a coin fly-in as a sequence on a pooled object. Creation gathers the images and their rest
 * positions into two lists that share an index. A run launches the images one by one from those
 * positions, waits for the last flight and hands the object back to the pool. _bShowing lets one
 * run at a time through, and both pool hooks clear it and hide everything.
 */
#include "game/ui/screens/pf_ui_effect_coin_collected.h"

#include <string>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/archive/util_shuffler.h"
#include "game/frame/resource_loader.h"
#include "game/ui/pool_access.h"
#include "game/ui/ui_placement.h"

namespace wb {
namespace {

// Images below the root, children before their parent.
void CollectImages(GameObject& object, std::vector<Ref<Image>>& out) {
    for (std::size_t i = 0; i < object.childCount(); ++i) CollectImages(object.child(i), out);
    if (auto* image = object.GetComponent<Image>()) out.emplace_back(image);
}

// Where the layout puts a node, in the space of one of its ancestors. The
// effect is created before its children are laid out, so their Transforms
// cannot be read yet.
vec3 LayoutPositionIn(const GameObject& node, const GameObject& ancestor) {
    vec3 p = LayoutLocalPosition(node);
    // Applies each parent's scale, rotation and offset in turn, stopping below the ancestor, whose
    // own transform is left out. A node at (10,0,0) in an unrotated parent scaled by 2 and placed
    // at (5,0,0) gives (25,0,0).
    for (const GameObject* parent = node.parent(); parent && parent != &ancestor; parent = parent->parent()) {
        const Transform& t = parent->transform();
        p = t.localRotation() * (t.localScale() * p) + LayoutLocalPosition(*parent);
    }
    return p;
}

}  // namespace

void PfUIEffectCoinCollected::OnCreate() {
    // Captured before the early return, since ObjectPopuped restores it whether or not the
    // references are set.
    _placement.Capture(gameObject());
    if (!_imageRoot || !_textCoin) return;
    _origianlPositionOfTextCoin = LayoutLocalPosition(_textCoin->gameObject());
    GameObject& root = _imageRoot->gameObject();
    // Starting from the children leaves out an image on the root itself.
    for (std::size_t i = 0; i < root.childCount(); ++i) CollectImages(root.child(i), _allImages);
    _originalPosition.reserve(_allImages.size());
    for (const Ref<Image>& image : _allImages)
        _originalPosition.push_back(LayoutPositionIn(image->gameObject(), gameObject()));
    _HideAll();
}

SequenceHandle PfUIEffectCoinCollected::ShowEffect(std::optional<vec3> destination, bool bShowText,
                                                   std::int32_t amount) {
    return StartSequence(_CoroutineShow(destination, bShowText, amount));
}

Sequence PfUIEffectCoinCollected::_CoroutineShow(std::optional<vec3> destination, bool bShowText,
                                                 std::int32_t amount) {
    // This second run leaves _bShowing alone, because the flag belongs to the run still in
    // progress.
    if (_bShowing) co_return;
    _bShowing = true;
    // The steps sit in a sequence of their own so that its early end, when there are no images,
    // still leads to the reset and the return below.
    co_await _CoroutineShowInner(destination, bShowText, amount);
    _bShowing = false;
    ReturnToGamePool(PrefabKind::PfUIEffectCoinCollected, *this);
}

Sequence PfUIEffectCoinCollected::_CoroutineShowInner(std::optional<vec3> destination, bool bShowText,
                                                      std::int32_t amount) {
    if (_allImages.empty()) co_return;
    const std::vector<std::int32_t> order =
        UtilShuffler::GetShuffledListInt(0, static_cast<std::int32_t>(_allImages.size()), kShuffleSwaps);
    if (bShowText) {
        if (Text* text = _textCoin.get()) {
            text->SetText("+ " + std::to_string(amount));
            text->gameObject().SetActive(true);
            Transform& t = text->transform();
            // Starts from the recorded place, so the rises of earlier runs do not add up.
            t.SetLocalPosition(_origianlPositionOfTextCoin);
            if (auto* tweens = world().GetService<TweenSystem>())
                tweens->DoLocalMove(t, _origianlPositionOfTextCoin + vec3(0, kTextRise, 0), kTextDuration);
        }
    }
    for (const std::int32_t index : order) {
        _FlyImage(static_cast<std::size_t>(index), destination);
        co_await WaitSeconds{kNextImageDelay};
    }
    // The last coin starts 0.02 s before this wait, so its 0.2 s delay and 0.5 s move fit into the
    // 0.72 s. A run with 10 images lasts about 10 * 0.02 + 0.7 = 0.9 s.
    co_await WaitSeconds{kTailDelay};
}

void PfUIEffectCoinCollected::_FlyImage(std::size_t index, std::optional<vec3> destination) {
    Image* image = _allImages[index].get();
    if (!image) return;
    Transform& t = image->transform();
    // Taken from the root's current transform, since tween and destination work in world space.
    const vec3 start = transform().TransformPoint(_originalPosition[index]);
    const vec3 end = destination ? *destination : start + vec3(0, kTextRise, 0);
    image->gameObject().SetActive(true);
    t.SetPosition(start);
    // The coin grows from nothing for 0.2 s, and the move is delayed by the same 0.2 s, so it
    // reaches full size before it flies.
    t.SetLocalScale(vec3(0));
    auto* tweens = world().GetService<TweenSystem>();
    if (!tweens) return;
    tweens->DoScale(t, vec3(1), kScaleDuration);
    Ref<Image> handle(image);
    World& w = world();
    tweens->DoMove(t, end, kMoveDuration).SetDelay(kMoveDelay).OnComplete([handle, &w] {
        // The image stays at its destination for 0.1 s more. Both callbacks look it up through the
        // handle, as it may be gone by then.
        w.Invoke(Ref<Object>(handle.get()), kHideDelay, [handle] {
            if (Image* done = handle.get()) done->gameObject().SetActive(false);
        });
    });
}

void PfUIEffectCoinCollected::_HideAll() {
    auto* tweens = world().GetService<TweenSystem>();
    for (const Ref<Image>& ref : _allImages) {
        Image* image = ref.get();
        if (!image) continue;
        // A tween left running would go on moving an image that a later run uses. Image positions
        // are not reset here, because _FlyImage sets them at each launch.
        if (tweens) tweens->Kill(image->gameObject());
        image->gameObject().SetActive(false);
    }
    if (Text* text = _textCoin.get()) {
        if (tweens) tweens->Kill(text->gameObject());
        text->transform().SetLocalPosition(_origianlPositionOfTextCoin);
        text->gameObject().SetActive(false);
    }
}

void PfUIEffectCoinCollected::ObjectPopuped() {
    // The pool hands objects out at the origin; the effect goes back where
    // its template puts it.
    _placement.Restore(gameObject());
    _HideAll();
    _bShowing = false;
}

void PfUIEffectCoinCollected::ObjectReturned() {
    // Stopped before hiding, so the run cannot launch another coin afterwards. A stopped run never
    // reaches its own reset of _bShowing, hence the one below.
    StopAllSequences();
    _HideAll();
    _bShowing = false;
}

}  // namespace wb
