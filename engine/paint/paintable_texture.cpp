/*
 * Gives a material slot a texture of this object's own to paint into, and keeps a running count of
 * texels whose alpha is above a threshold. Activate brings up the Paintable, copies or creates the
 * texture, fills it where the coverage mask allows, puts it in the slot and only then registers
 * for stamps. OnDestroy unregisters and puts the earlier texture back. Slot and layer settings
 * must be made before activation, as later calls are ignored.
 */
#include "engine/paint/paintable_texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/paint/paintable.h"
#include "engine/paint/texel_stamp.h"
#include "engine/render/renderable_mesh.h"

namespace wb {

namespace {

// A small hash, so a dirt layer's speckle is the same every run.
float Speckle(int x, int y) {
    // Unsigned on purpose: the products may overflow, and unsigned overflow wraps in a defined
    // way.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Maps the low 16 bits to -1 to 1: 0 gives -1 and 65535 gives 1.
    return static_cast<float>(h & 0xffffu) / 65535.0f * 2.0f - 1.0f;
}

}  // namespace

void PaintableTexture::Fields(FieldVisitor& v) {
    v("_materialIndex", _materialIndex);
    v("_textureSlot", _textureSlot);
    v("_textureSize", _textureSize);
    v("_fillColor", _fillColor);
    v("_fillNoise", _fillNoise);
    v("_fillCoverage", _fillCoverage);
    v("_fillFacing", _fillFacing);
    v("_countThreshold", _countThreshold);
    v("_activateOnCreate", _activateOnCreate);
}

void PaintableTexture::SetSlot(std::int32_t materialIndex, std::string textureSlot) {
    // OnDestroy uses the index and slot name to find where the old texture goes back, so they must
    // not change while active.
    if (_activated) return;
    _materialIndex = materialIndex;
    _textureSlot = std::move(textureSlot);
}

void PaintableTexture::SetLayer(std::int32_t size, Color fill, PaintFillCoverage coverage) {
    if (_activated) return;
    _textureSize = size;
    _fillColor = fill;
    _fillCoverage = coverage;
}

void PaintableTexture::OnCreate() {
    if (_activateOnCreate) Activate();
}

Material* PaintableTexture::_Material() const {
    MeshRenderer* renderer = gameObject().GetComponent<MeshRenderer>();
    return renderer ? renderer->materialAt(_materialIndex) : nullptr;
}

bool PaintableTexture::Activate() {
    if (_activated) return true;
    if (_textureSlot != kMainTex && _textureSlot != kOverlayTex) return false;
    Paintable* paintable = gameObject().GetComponent<Paintable>();
    // Activates the Paintable if it is still dormant, so the two components may be created in
    // either order.
    if (!paintable || !paintable->Activate()) return false;
    Material* material = _Material();
    if (!material) return false;
    const int size = std::clamp(_textureSize, 1, 4096);
    std::shared_ptr<Texture>& slot = _textureSlot == kMainTex ? material->texture : material->overlayTexture;
    // Kept for OnDestroy; it may be null when the slot was empty.
    _replaced = slot;
    // A main texture with pixels is copied at its own size, and neither _textureSize nor the fill
    // applies. Otherwise a new one is made, white for the main slot and clear for the overlay.
    if (_textureSlot == kMainTex && slot && slot->width() > 0) {
        _texture = std::make_shared<Texture>(*slot);
    } else {
        _texture =
            std::make_shared<Texture>(size, size, _textureSlot == kMainTex ? Color::White() : Color::Clear());
        // A new base stays white unless a fill is asked for.
        if (_textureSlot == kOverlayTex || _fillColor.a > 0) _Fill();
    }
    slot = _texture;
    // Counted after the copy or fill, since later stamps only add differences to this start value.
    _alphaCount = CountAlphaAbove(*_texture, CountThreshold());
    _paintable = Ref<Paintable>(paintable);
    paintable->AddTexture(*this);
    _activated = true;
    return true;
}

// Returns one entry per texel of a square of the clamped size, 1 where the fill goes, or an empty
// vector when there is no mesh to project. The model matrix matters for Facing, which compares
// directions in world space.
std::vector<char> PaintableTexture::FillMask(const mat4& model) const {
    const int size = std::clamp(_textureSize, 1, 4096);
    if (_fillCoverage == PaintFillCoverage::All)
        return std::vector<char>(static_cast<std::size_t>(size) * size, 1);
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    if (!mesh || mesh->SubMeshCount() == 0) return {};
    const int subMesh = std::clamp(_materialIndex, 0, mesh->SubMeshCount() - 1);
    const PaintSurface surface{mesh->Vertices(), mesh->Uv0(), mesh->Triangles(subMesh)};
    const vec3 facing = glm::length(_fillFacing) > 0 ? glm::normalize(_fillFacing) : vec3(0.0f);
    const bool facingOnly = _fillCoverage == PaintFillCoverage::Facing;
    return CoverageMask(surface, model, size, size, [&](const TexelTriangle& t) {
        if (!facingOnly) return true;
        // The cross product is normal to the triangle but not unit length, so the limit is scaled
        // by its length: the cosine to the facing must exceed 0.001. Edge-on and zero-area
        // triangles fail, and so does every triangle when _fillFacing is zero.
        const vec3 n = glm::cross(t.w1 - t.w0, t.w2 - t.w0);
        return glm::dot(n, facing) > 1e-3f * glm::length(n);
    });
}

void PaintableTexture::_Fill() {
    Texture& texture = *_texture;
    const int w = texture.width(), h = texture.height();
    std::vector<char> covered = FillMask(transform().localToWorldMatrix());
    // A mask of the wrong size, such as the empty one from a missing mesh, becomes all zeros, so
    // the texture keeps its starting colour.
    if (covered.size() != static_cast<std::size_t>(w) * h) covered.assign(static_cast<std::size_t>(w) * h, 0);
    std::uint8_t* px = texture.data();
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!covered[static_cast<std::size_t>(y) * w + x]) continue;
            std::uint8_t* p = px + (static_cast<std::size_t>(y) * w + x) * 4;
            // Scales brightness but not alpha: noise 0.1 and speckle -1 give 0.9, so a red of 0.5
            // becomes 0.45, stored as 115.
            const float shade = 1.0f + _fillNoise * Speckle(x, y);
            p[0] = byte(_fillColor.r * shade);
            p[1] = byte(_fillColor.g * shade);
            p[2] = byte(_fillColor.b * shade);
            p[3] = byte(_fillColor.a);
        }
    texture.MarkChanged();
}

void PaintableTexture::Clear(Color color) {
    if (!_texture) return;
    _texture->Fill(color);
    const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(color.a, 0.0f, 1.0f) * 255.0f));
    // The fill is uniform, so either all texels count or none: alpha 0.5 rounds to 128, and a 4 x
    // 4 texture counts 16 if the threshold is below that.
    _alphaCount =
        alpha > CountThreshold() ? static_cast<std::int64_t>(_texture->width()) * _texture->height() : 0;
}

void PaintableTexture::OnDestroy() {
    if (!_activated) return;
    if (Paintable* paintable = _paintable.get()) paintable->RemoveTexture(*this);
    if (Material* material = _Material()) {
        std::shared_ptr<Texture>& slot =
            _textureSlot == kMainTex ? material->texture : material->overlayTexture;
        // Puts the old texture back only if the slot still holds ours, so one assigned by other
        // code in the meantime stays.
        if (slot == _texture) slot = _replaced;
    }
    _activated = false;
}

// Adds up the counts of several textures in 64 bits; a dead reference adds nothing, and an empty
// list gives 0.
std::int64_t TotalAlphaCount(const std::vector<Ref<PaintableTexture>>& counters) {
    std::int64_t total = 0;
    for (const Ref<PaintableTexture>& counter : counters)
        if (counter) total += counter->AlphaCount();
    return total;
}

}  // namespace wb
