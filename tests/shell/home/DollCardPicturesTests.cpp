#include "shell/home/DollCardPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/BackgroundTasks.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"
#include "shell/home/HomeTestApp.h"

namespace figurio {
namespace {

using testing::HomeTestApp;

// The list's view and how far a card lies outside it, in view heights.
engine::ScrollRect* List() {
    return HomeTestApp::Manager()->GetGameObject().Find("Safe/List")->GetComponent<engine::ScrollRect>();
}

float ScreensAway(const DollAvatarButtonLoaded& pButton) {
    const engine::Rect view = List()->Viewport().RectInCanvas();
    const engine::Rect card = pButton.Transform().RectInCanvas();
    const float gap = std::max({view.y - card.YMax(), card.y - view.YMax(), 0.0f});
    return gap / view.height;
}

bool HasPicture(const DollAvatarButtonLoaded& pButton) { return pButton.DollImage()->GetSprite() != nullptr; }

class DollCardPicturesTest : public ::testing::Test {
protected:
    // Dolls with small pictures, newest first in the list as "Doll 39" ... "Doll 0".
    void SaveDolls(int pCount, int pPictureSide = 64) {
        for (int i = 0; i < pCount; ++i) {
            app.SaveDoll("doll-" + std::to_string(i), "Doll " + std::to_string(i), pPictureSide);
        }
    }
    // Frames until the view shows its pictures again, waiting for the workers between them.
    bool Settle() {
        for (int frame = 0; frame < 60; ++frame) {
            app.Ui().RunFrame();
            if (HomeTestApp::Populator()->IsViewShown()) {
                return true;
            }
            engine::BackgroundTasks::Shared().WaitUntilIdle();
        }
        return false;
    }

    HomeTestApp app;
};

// Only the cards in or near the view hold a picture, wherever the list is scrolled.
TEST_F(DollCardPicturesTest, OnlyCardsNearTheViewHoldPictures) {
    SaveDolls(40);
    ASSERT_TRUE(app.OpenList(40));
    for (const char* where : {"top", "bottom", "top again"}) {
        SCOPED_TRACE(where);
        const std::vector<DollAvatarButtonLoaded*> buttons = HomeTestApp::ShownButtons();
        ASSERT_EQ(buttons.size(), 40u);
        size_t inView = 0;
        size_t holding = 0;
        for (const DollAvatarButtonLoaded* button : buttons) {
            const float away = ScreensAway(*button);
            inView += away == 0 ? 1 : 0;
            holding += HasPicture(*button) ? 1 : 0;
            if (away == 0) {
                EXPECT_TRUE(HasPicture(*button)) << button->Doll().Id() << " is in view without its picture";
            }
            if (away > DollCardPictures::FAR_SCREENS) {
                EXPECT_FALSE(HasPicture(*button)) << button->Doll().Id() << " is far from the view with a picture";
            }
        }
        EXPECT_GE(inView, 4u);
        EXPECT_LT(holding, buttons.size() / 2) << "most of a long list holds no picture";
        List()->SetVerticalNormalizedPosition(std::string(where) == "top" ? 0.0f : 1.0f);
        ASSERT_TRUE(Settle());
    }
}

// The pictures in view are asked for before any other; the far ones are not asked for at all.
TEST_F(DollCardPicturesTest, ThePicturesInViewAreAskedForFirst) {
    SaveDolls(30);
    engine::LogCapture log;
    ASSERT_TRUE(app.OpenList(30));
    std::vector<std::string> asked;
    for (const auto& line : log.Lines()) {
        if (line.message.starts_with("Loading doll picture: ")) {
            asked.push_back(line.message.substr(22));
        }
    }
    std::set<std::string> inView;
    std::set<std::string> far;
    for (const DollAvatarButtonLoaded* button : HomeTestApp::ShownButtons()) {
        const float away = ScreensAway(*button);
        if (away == 0) {
            inView.insert(button->Doll().Picture());
        } else if (away > DollCardPictures::NEAR_SCREENS) {
            far.insert(button->Doll().Picture());
        }
    }
    ASSERT_GE(asked.size(), inView.size());
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(inView.size())), inView);
    for (const std::string& picture : asked) {
        EXPECT_FALSE(far.contains(picture)) << picture << " lies beyond the near band and was asked for";
    }
}

// The frame that makes the cards does not wait for their pictures: a library saved before
// thumbnails came with the pictures decodes every 1080 picture, on the workers.
TEST_F(DollCardPicturesTest, PicturesAreDecodedWhileTheListIsAlreadyShown) {
    SaveDolls(4, 1080);
    std::filesystem::remove_all(DollThumbnailCache::Folder());
    ASSERT_TRUE(app.Enter("DollList"));
    app.Ui().RunFrame();
    DollListPopulator* populator = HomeTestApp::Populator();
    ASSERT_TRUE(populator->IsFilled());
    ASSERT_EQ(HomeTestApp::ShownButtons().size(), 4u);
    EXPECT_GT(populator->Pictures()->LoadingCount(), 0u) << "the pictures were decoded on the frame";
    ASSERT_TRUE(Settle());
    for (const DollAvatarButtonLoaded* button : HomeTestApp::ShownButtons()) {
        ASSERT_TRUE(HasPicture(*button));
        EXPECT_EQ(button->DollImage()->GetSprite()->texture->Width(), DollListPopulator::THUMBNAIL_SIDE);
    }
    EXPECT_EQ(populator->Pictures()->LoadingCount(), 0u);
}

// A long list slowly filled shows a whole view before its end is made, never a part of one.
TEST_F(DollCardPicturesTest, TheViewIsWholeBeforeALongListIsFilled) {
    SaveDolls(20);
    app.sceneHook = [](engine::Scene& pScene) {
        for (engine::GameObject* root : pScene.Roots()) {
            if (auto* populator = root->GetComponentInChildren<DollListPopulator>(true)) {
                populator->SetFillSliceSeconds(0);  // one button a frame
            }
        }
    };
    ASSERT_TRUE(app.Enter("DollList"));
    DollListPopulator* populator = HomeTestApp::Populator();
    size_t madeWhenShown = 0;
    for (int frame = 0; frame < 60 && !populator->IsFilled(); ++frame) {
        if (populator->IsViewShown() && madeWhenShown == 0) {
            madeWhenShown = populator->ButtonObjects().size();
            for (const DollAvatarButtonLoaded* button : HomeTestApp::ShownButtons()) {
                if (ScreensAway(*button) == 0) {
                    EXPECT_TRUE(HasPicture(*button)) << button->Doll().Id();
                }
            }
            const DollAvatarButtonLoaded& last = *HomeTestApp::ShownButtons().back();
            EXPECT_GT(ScreensAway(last), 0) << "the view was called whole while its cards were still being made";
        }
        engine::BackgroundTasks::Shared().WaitUntilIdle();
        app.Ui().RunFrame();
    }
    ASSERT_TRUE(populator->IsFilled());
    EXPECT_GT(madeWhenShown, 0u) << "the view was whole only once the list was filled";
    EXPECT_LT(madeWhenShown, 20u);
}

// A delete rebuilds the list while pictures are on their way: the hidden old cards get none.
TEST_F(DollCardPicturesTest, ARefillDropsThePicturesOnTheirWayToTheOldCards) {
    SaveDolls(4, 1080);
    std::filesystem::remove_all(DollThumbnailCache::Folder());
    ASSERT_TRUE(app.Enter("DollList"));
    app.Ui().RunFrame();
    const std::vector<DollAvatarButtonLoaded*> old = HomeTestApp::ShownButtons();
    ASSERT_EQ(old.size(), 4u);
    HomeTestApp::Populator()->RefillList();
    ASSERT_TRUE(Settle());
    engine::BackgroundTasks::Shared().WaitUntilIdle();
    app.Ui().RunFrames(2);
    for (const DollAvatarButtonLoaded* button : old) {
        EXPECT_FALSE(button->GetGameObject().ActiveSelf());
        EXPECT_FALSE(HasPicture(*button)) << "a hidden card got a picture meant for it before the refill";
    }
    for (const DollAvatarButtonLoaded* button : HomeTestApp::ShownButtons()) {
        EXPECT_TRUE(HasPicture(*button));
    }
}

}  // namespace
}  // namespace figurio
