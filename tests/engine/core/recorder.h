#pragma once

#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/world.h"

namespace wb::test {

// Where Recorders write; lives on the world so template clones find it too.
struct Journal final : WorldService {
    std::vector<std::string> lines;
};

// Writes every hook it receives, prefixed with its label, into the journal.
class Recorder final : public Component {
    WB_COMPONENT(Recorder)
    std::string label;

    void Fields(FieldVisitor& v) override { v("label", label); }

protected:
    void Note(const char* hook) {
        if (auto* j = world().GetService<Journal>()) j->lines.push_back(label + "." + hook);
    }
    void OnCreate() override { Note("create"); }
    void OnStart() override { Note("start"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnUpdate() override { Note("update"); }
};

}  // namespace wb::test
