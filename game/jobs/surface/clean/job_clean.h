#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/paint/paintable_texture.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

// Clean or grind a layer off the work piece. The layer is a paint texture
// whose alpha marks what is left; the job watches its counters and completes
// on its own, with accuracy 1, once the share _minimumEraseRatio of the
// starting amount is gone: the tool goes unusable at once, the job reports
// 0.5 s later and (with _clearMaterialAfterJobFinish) the last specks vanish.
// A layer with nothing on it at the start completes the same way at once.
class JobClean final : public JobBase {
    WB_COMPONENT(JobClean)

    void Fields(FieldVisitor& v) override;

    Sequence CoroutineBeforePrepareJob() override;
    Sequence CoroutineAfterPrepareJob() override;
    Sequence CoroutineStartJob() override;
    Sequence CoroutineBeforeHandleFinishJob() override;
    Sequence CoroutineAfterHandleFinishJob() override;

    float MinimumEraseRatio() const { return _minimumEraseRatio; }
    const std::vector<Ref<PaintableTexture>>& ChannelCounters() const { return _channelCounters; }
    bool ClearMaterialAfterJobFinish() const { return _clearMaterialAfterJobFinish; }
    // The sum of the counters when the completion loop began.
    std::int64_t StartAlphaCount() const { return _startAlphaCount; }
    // The share of the starting amount erased, as the last check saw it.
    double ErasedRatio() const { return _erasedRatio; }
    // Whether the loop found enough erased (the tool is then unusable).
    bool IsCleaned() const { return _cleaned; }
    // 1 - left / start in double precision (a float drops texels past 2^24).
    static double ErasedShare(std::int64_t start, std::int64_t left) {
        return 1.0 - static_cast<double>(left) / static_cast<double>(start);
    }

protected:
    // The furniture stays shown.
    void _MyAwake() override {}
    void _MyUpdate() override {}

private:
    Sequence _RunLoopForCheckComplete();
    void _ClearMaterial();

    float _minimumEraseRatio = 0.9f;
    std::vector<Ref<PaintableTexture>> _channelCounters;
    bool _clearMaterialAfterJobFinish = true;
    std::int64_t _startAlphaCount = 0;
    double _erasedRatio = 0;
    bool _cleaned = false;
    SequenceHandle _loop;
};

}  // namespace wb
