/*
 * Checks the gallery's list of job kinds against the component registry. One test creates every
 * registered component, keeps those that are jobs and asks GalleryStemOf for their picture names;
 * the other checks the order of the full stem list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/autoplay/gallery_kinds.h"
#include "app/autoplay/gallery_photographer.h"
#include "app/workbench/component_registration.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "game/jobs/framework/job_base.h"

namespace wb::test {
namespace {

// Steps a level runs without the player: they have nothing to show.
const std::set<std::string> kNotPlayed{"JobEmpty", "JobObjectClone"};

TEST(GalleryKinds, EveryJobKindThePlayerPlaysHasItsOwnPicture) {
    World world;
    RegisterAllComponents(world.components());
    std::set<std::string> stems;
    int jobs = 0;
    for (const std::string& name : world.components().Names()) {
        const std::unique_ptr<Component> component = world.components().Create(name);
        const auto* job = dynamic_cast<const JobBase*>(component.get());
        if (!job) continue;
        ++jobs;
        const std::string stem = GalleryStemOf(*job);
        // A job that is not played must have an empty stem, and the skip keeps that empty stem out
        // of the set.
        if (kNotPlayed.count(name)) {
            EXPECT_EQ(stem, "") << name;
            continue;
        }
        EXPECT_FALSE(stem.empty()) << name << " has no picture in the gallery";
        EXPECT_TRUE(stems.insert(stem).second) << stem << " twice";
    }
    // The stems are already known to be distinct, so an equal count means no gallery kind is left
    // without a job.
    EXPECT_EQ(stems.size(), GalleryKinds().size()) << "every kind of the gallery is a registered job";
    // More than the two kinds in kNotPlayed must turn up; an empty registry would otherwise run
    // the loop without checking anything.
    EXPECT_GT(jobs, 2);
}

TEST(GalleryKinds, TheGalleryIsTheKindsThenTheLobbyAndTheResultScreens) {
    const std::vector<std::string> stems = GalleryPhotographer::Stems();
    // This must stop the test on failure, because the range below steps back four elements from
    // the end.
    ASSERT_EQ(stems.size(), GalleryKinds().size() + 4);
    EXPECT_EQ(stems.front(), "hammer");
    EXPECT_EQ(std::vector<std::string>(stems.end() - 4, stems.end()),
              (std::vector<std::string>{"lobby", "success", "fail", "bonus"}));
    EXPECT_EQ(std::set<std::string>(stems.begin(), stems.end()).size(), stems.size());
}

}  // namespace
}  // namespace wb::test
