/*
 * Turns draws into device calls. Painter::Begin binds the target and uploads the view block, and
 * has to run first, since Painter::Paint does neither. The list form of Paint makes strokes of the
 * items, joins neighbours that Continues accepts and hands the results to a Brush. The Brush picks
 * the shader passes for a stroke and remembers its last Setup, so that program, inputs and state
 * are prepared anew only when that changes.
 */
#include "engine/pipeline/Painter.h"

#include <algorithm>

#include "engine/frame/Time.h"
#include "engine/gpu/Gpu.h"
#include "engine/gpu/GpuMesh.h"
#include "engine/gpu/GpuTexture.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/pipeline/Lighting.h"
#include "engine/pipeline/ShaderFile.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Vessa {
namespace {

const PropertyId kShadowsKeyword = "MAIN_LIGHT_SHADOWS";
const PropertyId kFurtherLightsKeyword = "FURTHER_LIGHTS";

/// As Prelude.glsl declares it.
struct ViewBlock {
    Matrix4x4 worldToClip;
    Vector3 cameraPosition;
    float time;
    Vector4 targetSize;
};

// The sign of the axes' triple product tells: a scale of (-1, 1, 1) gives -1, a mirror; (-1, -1,
// 1) gives 1, a mere turn; a flattened matrix gives 0 and counts as none.
bool IsMirror(const Matrix4x4& matrix) {
    return Dot(Cross(matrix.columns[0].XYZ(), matrix.columns[1].XYZ()), matrix.columns[2].XYZ()) < 0;
}

/// Alpha builds up as coverage, so that what is drawn into a texture can be laid over another picture.
void DeriveAlphaBlend(BlendState& blend) {
    const bool replaces = blend.source == BlendFactor::One && blend.destination == BlendFactor::Zero;
    // A source alpha of 0.5 over a stored 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75, whatever factors
    // the color uses.
    blend.sourceAlpha = BlendFactor::One;
    blend.destinationAlpha = replaces ? BlendFactor::Zero : BlendFactor::OneMinusSrcAlpha;
}

/// Where a draw's properties come from, nearest first.
struct Values {
    const ShaderValues* overrides = nullptr;
    const Material* material = nullptr;

    const ShaderValues::Entry* Find(PropertyId id) const {
        const ShaderValues::Entry* entry = overrides ? overrides->Find(id) : nullptr;
        if (!entry) entry = material->Find(id);
        return entry ? entry : Shader::Globals().Find(id);
    }

    // The shader's declared default picks one of three textures: {0, 0, 0, 1} gives Black, {0, 0,
    // 0, 0} gives Clear, and a red above 0 or no declaration gives White.
    const Texture& StandIn(PropertyId id) const {
        const auto* declared = material->GetShader() ? material->GetShader()->File()->defaults.Find(id) : nullptr;
        const Vector4 color = declared ? declared->numbers : Vector4{1, 1, 1, 1};
        // The built-in assets keep it alive.
        return *BuiltinAssets::Load<Texture>(color.x > 0 ? "White" : color.w > 0 ? "Black" : "Clear");
    }

    const Texture& TextureOf(PropertyId id) const {
        const ShaderValues::Entry* entry = Find(id);
        return entry && entry->texture ? *entry->texture : StandIn(id);
    }

    // Compares the pointers, not what they point to, so the values must not change while one Brush
    // is painting with them.
    bool operator==(const Values&) const = default;
};

void BindTexture(const Values& values, const ShaderVariant::Input& input) {
    const Texture& texture = values.TextureOf(input.id);
    GpuTexture* uploaded = &texture.Upload();
    if (GpuTarget::IsBound(*uploaded)) uploaded = &values.StandIn(input.id).Upload();
    uploaded->Bind(input.uniform->textureUnit, texture.GetSampling());
}

void SetInputs(const ShaderVariant& variant, const Values& values) {
    for (const ShaderVariant::Input& input : variant.inputs) {
        if (input.uniform->textureUnit >= 0) {
            BindTexture(values, input);
        } else if (input.sizeOf) {
            const Vector2 size = values.TextureOf(*input.sizeOf).Size();
            GpuProgram::Set(*input.uniform, Vector4{1 / size.x, 1 / size.y, size.x, size.y});
        } else {
            // A program keeps its uniforms between uses, so one without an entry is set too, or it
            // would show another material's number.
            const ShaderValues::Entry* entry = values.Find(input.id);
            GpuProgram::Set(*input.uniform, entry ? entry->numbers : Vector4());
        }
    }
}

/// One call's worth of triangles.
struct Stroke {
    Draw draw;
    const Matrix4x4* toWorld;
    std::uint32_t lights = 0;
    bool isShadowed = false;
};

/// Paints strokes, and sets up the device again only when they differ in more than their place.
class Brush {
public:
    explicit Brush(const PaintOptions& options) : options_(options) {}

    void Paint(const Stroke& stroke) {
        const Material& own = *stroke.draw.material;
        const auto hasTag = [&](const ShaderPass& pass) { return std::ranges::count(options_.tags, pass.tag) > 0; };
        const std::span<const ShaderPass> passes = PassesOf(own);
        // An item whose shader lacks the wanted tags gets only the fallback, even when there is an
        // override material. Empty tags skip this test, but then only an override material draws
        // anything, as hasTag matches no pass.
        if (!options_.tags.empty() && std::ranges::none_of(passes, hasTag)) {
            if (options_.fallback) Paint(stroke, own, *options_.fallback);
        } else if (options_.material) {
            const std::span<const ShaderPass> others = PassesOf(*options_.material);
            for (int i = 0; i < std::ssize(others); ++i) {
                if (options_.materialPass < 0 || options_.materialPass == i)
                    Paint(stroke, *options_.material, others[i]);
            }
        } else {
            for (const ShaderPass& pass : passes) {
                if (hasTag(pass)) Paint(stroke, own, pass);
            }
        }
    }

private:
    // What decides program, inputs and state. The transform and the exact light mask are set per
    // stroke instead, so masks 0b01 and 0b10 can share one setup.
    struct Setup {
        const ShaderPass* pass = nullptr;
        Values values;
        bool isShadowed = false;
        bool hasFurtherLights = false;

        bool operator==(const Setup&) const = default;
    };

    static const Shader& ErrorShader() { return *BuiltinAssets::Load<Shader>("Error"); }

    static std::span<const ShaderPass> PassesOf(const Material& material) {
        return (material.GetShader() ? *material.GetShader() : ErrorShader()).Passes();
    }

    void Paint(const Stroke& stroke, const Material& material, const ShaderPass& pass) {
        const GpuMesh* mesh = stroke.draw.mesh->Upload();
        if (!mesh) return;
        const Setup setup{
            &pass, {stroke.draw.overrides, &material}, stroke.isShadowed, (stroke.lights & ~Lighting::kMainLight) != 0};
        // A new Brush holds a null pass in setup_, so its first stroke is sure to be prepared.
        if (setup != setup_) Prepare(setup);
        if (!variant_) return;

        // Mirroring reverses the winding of the triangles, so this goes to the device per stroke
        // and not in Prepare.
        Gpu::SetState(state_, IsMirror(*stroke.toWorld));
        if (variant_->toWorld) GpuProgram::Set(*variant_->toWorld, *stroke.toWorld);
        // The mask uses bits 0 to 16, and a float holds integers of up to 24 bits exactly.
        if (variant_->lightMask) GpuProgram::Set(*variant_->lightMask, Vector4{static_cast<float>(stroke.lights)});
        mesh->Draw(stroke.draw.subMesh, stroke.draw.firstIndex, stroke.draw.indexCount);
    }

    void Prepare(const Setup& setup) {
        // Stored first, because EnabledKeywords, IsEnabled and StateOfPass read setup_ and not the
        // argument.
        setup_ = setup;
        const Ref<Shader>& shader = setup.values.material->GetShader();
        variant_ = setup.pass->Variant(EnabledKeywords(), shader ? std::string_view(shader->Name()) : "");
        if (!variant_) variant_ = ErrorShader().Passes().front().Variant(0, "Error");
        if (!variant_) return;
        variant_->program.Use();
        SetInputs(*variant_, setup.values);
        state_ = StateOfPass();
    }

    std::uint32_t EnabledKeywords() const {
        std::uint32_t enabled = 0;
        for (std::size_t i = 0; i < setup_.pass->keywords.size(); ++i) {
            // Bit i is the pass's keyword i: of three, the first and last enabled give 0b101.
            if (IsEnabled(setup_.pass->keywords[i])) enabled |= 1u << i;
        }
        return enabled;
    }

    bool IsEnabled(PropertyId keyword) const {
        // These two follow the stroke alone; switching them on in a material or globally has no
        // effect here.
        if (keyword == kShadowsKeyword) return setup_.isShadowed;
        if (keyword == kFurtherLightsKeyword) return setup_.hasFurtherLights;
        return setup_.values.material->IsKeywordEnabled(keyword) || Shader::IsKeywordEnabled(keyword);
    }

    DrawState StateOfPass() const {
        DrawState state = setup_.pass->state;
        for (const auto& [set, property] : setup_.pass->drivenStates) {
            if (const auto* entry = setup_.values.Find(property)) set(state, Math::ToInt(entry->numbers.x));
        }
        // Comes after the driven states, which may change the very factors that alpha is derived
        // from. The options are applied last and win over both.
        if (!setup_.pass->statesAlphaBlend) DeriveAlphaBlend(state.blend);
        state.depth = options_.depth.value_or(state.depth);
        state.stencil = options_.stencil.value_or(state.stencil);
        state.cull = options_.cull.value_or(state.cull);
        return state;
    }

    const PaintOptions& options_;
    Setup setup_;
    ShaderVariant* variant_ = nullptr;
    DrawState state_;
};

/// `next` takes up where `stroke` ends, and looks the same.
bool Continues(const Stroke& stroke, const Stroke& next) {
    const Draw& a = stroke.draw;
    const Draw& b = next.draw;
    // Indices 0 to 5 followed by 6 to 17 make one run of 18. Draws marked kAllIndices are not
    // joined. Transforms are compared by value, so equal ones from different groups can join.
    return a.indexCount != Draw::kAllIndices && b.indexCount != Draw::kAllIndices &&
           a.firstIndex + a.indexCount == b.firstIndex && a.mesh == b.mesh && a.subMesh == b.subMesh &&
           a.material == b.material && a.overrides == b.overrides && stroke.isShadowed == next.isShadowed &&
           stroke.lights == next.lights && *stroke.toWorld == *next.toWorld;
}

}  // namespace

void Painter::Begin(const RenderTexture& target, const View& view, Rect viewport) {
    const Vector2 low = viewport.Min() * target.Size();
    const Vector2 high = viewport.Max() * target.Size();
    const int x = Math::RoundToInt(low.x), y = Math::RoundToInt(low.y);
    // Both edges are rounded, not the width: on a target 101 wide, the left and right halves share
    // the edge 50.5, which rounds alike for both and leaves no gap or overlap.
    target.Target().Bind(x, y, Math::RoundToInt(high.x) - x, Math::RoundToInt(high.y) - y);

    const Vector2 size = high - low;
    const ViewBlock block{view.worldToClip, view.position, Time::Now(), {size.x, size.y, 1 / size.x, 1 / size.y}};
    Gpu::SetBlock(Gpu::Block::View, &block, sizeof block);
}

void Painter::Paint(const DrawList& list, std::span<const DrawList::Item> items, const PaintOptions& options) {
    Brush brush(options);
    std::optional<Stroke> pending;
    for (const DrawList::Item& item : items) {
        const DrawGroup& group = list.GroupOf(item);
        // A skipped item leaves the pending stroke alone, so the parts around it can still be
        // joined.
        if ((options.layerMask & Layers::MaskOf(group.layer)) == 0) continue;
        const Lighting* lighting = options.lighting;
        const Stroke stroke{item.draw, &group.toWorld, lighting ? lighting->LightsOn(group) : 0,
                            lighting && lighting->HasShadows() && group.receivesShadows};
        if (pending && Continues(*pending, stroke)) {
            pending->draw.indexCount += stroke.draw.indexCount;
            continue;
        }
        if (pending) brush.Paint(*pending);
        pending = stroke;
    }
    if (pending) brush.Paint(*pending);
}

void Painter::Paint(const Draw& draw, const Matrix4x4& toWorld, PaintOptions options) {
    // With the draw's own material as the override, Brush picks passes by index and needs no tags.
    options.material = draw.material;
    Brush(options).Paint({draw, &toWorld});
}

}  // namespace Vessa
