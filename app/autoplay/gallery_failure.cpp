/*
 * Sets _woodRemainDepth to 0 on the cutter handlers under the job's chisel tool, by sending a
 * field visitor through each handler's Fields, so the setting is reached by its name.
 */
#include "app/autoplay/gallery_failure.h"

#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "game/jobs/shaping/woodturning/input_handler_move_cutter.h"
#include "game/jobs/shaping/woodturning/job_wood_turning.h"
#include "game/jobs/shaping/woodturning/pf_tool_woodturning_chisel.h"

namespace wb {
namespace {

// Writes one float setting by name, the way a template's override would.
class FloatSettingWriter final : public FieldVisitor {
public:
    FloatSettingWriter(std::string_view name, double value) : _name(name), _value(value) {}
    void Visit(std::string_view name, FieldRef field) override {
        // Name and kind must both match, and a field without a float setter is passed over, which
        // leaves written() false.
        if (name != _name || field.kind != FieldKind::Float || !field.ops || !field.ops->setFloat) return;
        field.ops->setFloat(field.ptr, _value);
        _written = true;
    }
    bool written() const { return _written; }

private:
    std::string_view _name;
    double _value;
    bool _written = false;
};

}  // namespace

int LetTheChiselsReachTheAxis(JobWoodTurning& job) {
    PfToolWoodturningChisel* tool = job.ToolChisel();
    if (!tool) return 0;
    int changed = 0;
    for (InputHandlerMoveCutter* handler :
         tool->gameObject().GetComponentsInChildren<InputHandlerMoveCutter>(true)) {
        FloatSettingWriter writer("_woodRemainDepth", 0.0);
        handler->Fields(writer);
        // Counts only handlers whose field was found, so a result of 0 covers a missing tool, no
        // handlers and no such field.
        if (writer.written()) ++changed;
    }
    return changed;
}

}  // namespace wb
