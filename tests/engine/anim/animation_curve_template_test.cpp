/*
 * Reads animation curves from JSON text through the same Fields member that lists a curve's
 * settings. ReadCurve returns the curve together with the errors met on the way, so a test can
 * check either one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/animation_curve.h"
#include "engine/assets/json_field_reader.h"

namespace wb {
namespace {

struct Read {
    AnimationCurve curve;
    ContentErrors errors;
};

Read ReadCurve(const char* text) {
    const nlohmann::json json = nlohmann::json::parse(text);
    Read result;
    std::vector<PendingReference> references;
    // Curves refer to no assets, so the lookup the reader requires can return null.
    const JsonFieldReader::AssetSource noAssets = [](std::type_index, const std::string&) {
        return std::shared_ptr<void>();
    };
    JsonFieldReader reader(json, "", "curve.json", result.errors, references, noAssets);
    result.curve.Fields(reader);
    reader.Finish();
    return result;
}

TEST(AnimationCurveTemplate, ReadsKeysAndWrapModesByName) {
    const Read read = ReadCurve(R"({
        "keys": [
            {"time": 1, "value": 1, "inTangent": 0.5, "outTangent": 0.25},
            {"time": 0, "value": 0}
        ],
        "preWrapMode": "PingPong",
        "postWrapMode": 1
    })");
    ASSERT_TRUE(read.errors.empty()) << read.errors.front().ToString();
    ASSERT_EQ(read.curve.length(), 2u);
    // The keys come out sorted by time although the text lists time 1 first, and tangents left out
    // are 0.
    EXPECT_EQ(read.curve[0], (Keyframe{0, 0, 0, 0}));
    EXPECT_EQ(read.curve[1], (Keyframe{1, 1, 0.5f, 0.25f}));
    EXPECT_EQ(read.curve.preWrapMode(), WrapMode::PingPong);
    EXPECT_EQ(read.curve.postWrapMode(), WrapMode::Loop);
}

TEST(AnimationCurveTemplate, ReportsBadSettingsWithTheirPlace) {
    const Read read = ReadCurve(R"({"keys": [{"time": 0, "valu": 1}], "preWrapMode": "Bounce"})");
    // Reading goes on after the first error, so both mistakes are reported, each with its JSON
    // pointer.
    ASSERT_EQ(read.errors.size(), 2u);
    EXPECT_EQ(read.errors[0].pointer, "/keys/0/valu");
    EXPECT_EQ(read.errors[1].pointer, "/preWrapMode");
}

}  // namespace
}  // namespace wb
