/*
 * Drives the loading screen with two sequences side by side: one cycles the caption, the other
 * fills the bar and does the real work at 90 percent. There the save is loaded, a connection is
 * waited for and the main scene starts loading; the last tenth then runs out. FinishLoading,
 * inside the fade when there is one, shows the home panel and puts this one away.
 */
#include "ui/Panel_Loading.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/PointerInput.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"
#include "progress/DataManager.h"
#include "services/FirebaseManager.h"
#include "ui/CanvasManager.h"
#include "ui/SwitchScene.h"

namespace snowbridge {

namespace {
// Waits are counted to the clock's precision, as the engine's own waits are.
constexpr double kSlack = 1e-7;

bool Due(double at) {
    // A clock at 0.29999999 counts as having reached 0.3, so rounding does not cost a further
    // frame.
    return engine::Time::time() + kSlack >= at;
}

bool Online() {
    return engine::Engine::Current().device().isOnline();
}
}  // namespace

void Panel_Loading::Awake() {
    SingletonComponent<Panel_Loading>::Awake();
}

void Panel_Loading::OnEnable() {
    isLoadingDone = false;
    OpenLoading();
}

void Panel_Loading::OpenLoading() {
    engine::Engine::Current().input().setMultiTouchEnabled(false);
    gameObject().SetActive(true);
    if (engine::Text* t = txtLoading.get()) t->text = "加载中.";
    SetFill(0.f);
    StartCoroutine(ie_ShowText());
    StartCoroutine(ie_Loading());
}

void Panel_Loading::SetFill(float amount) {
    if (engine::Image* fill = imgFill.get()) fill->fillAmount = amount;
}

engine::Sequence Panel_Loading::ie_ShowText() {
    static constexpr const char* kCaptions[] = {"加载中.", "加载中..", "加载中..."};
    // Has no end of its own and runs until the sequence is stopped from outside.
    for (;;) {
        for (const char* caption : kCaptions) {
            if (engine::Text* t = txtLoading.get()) t->text = caption;
            co_await engine::Wait(kCaptionStep);
        }
    }
}

engine::Sequence Panel_Loading::ie_Loading() {
    int i = 0;
    SetFill(0.f);
    double due = engine::Time::time() + kStep;
    co_await engine::Until([due] { return Due(due); });
    for (;;) {
        ++i;
        // Leaves with i at 90 after drawing 0.89, so 0.90 appears only once the loading below has
        // been started.
        if (i >= 90) break;
        SetFill(static_cast<float>(i) * 0.01f);
        // The deadline grows from the previous deadline, not from the present time. After one
        // frame three steps long the next deadlines are already past, so the loop catches up
        // without waiting and the total time holds.
        due += kStep;
        if (!Due(due)) co_await engine::Until([due] { return Due(due); });
    }

    if (DataManager* data = DataManager::Instance()) {
        // The order matters: an interrupted purchase is settled on the loaded data, and both come
        // before the main scene begins to load.
        data->LoadData();
        data->SettleInterruptedPurchase();
    }
    if (!Online()) {
        if (CanvasManager* cm = CanvasManager::ins.get())
            if (engine::GameObject* panel = cm->panelNetwork.get()) panel->SetActive(true);
        // There is no time limit here; offline, the bar stays at 89 percent and the main scene is
        // not requested.
        co_await engine::Until([] { return Online(); });
        // The rest of the bar runs on from here, not from when the connection went away.
        due = engine::Time::time();
    }
    StartLoadingMain();

    SetFill(0.90f);
    due += kStep;
    if (!Due(due)) co_await engine::Until([due] { return Due(due); });
    // Starts from i = 90, so the first pass draws 0.91 and the last 1.00, which is not followed by
    // a wait.
    while (i < 100) {
        ++i;
        SetFill(static_cast<float>(i) * 0.01f);
        due += kStep;
        if (i < 100 && !Due(due)) co_await engine::Until([due] { return Due(due); });
    }

    // The sequence dies with this component, so the wait may read the component's own field. (A
    // capture with a destructor inside a co_await is destroyed twice by GCC 12.)
    co_await engine::Until([this] { return _loadMain && _loadMain->isDone; });
    // The fade may run the step later, so it holds a handle and checks that the panel still
    // exists.
    engine::Ref<Panel_Loading> self(this);
    auto middle = [self] {
        if (Panel_Loading* p = self.get()) p->FinishLoading();
    };
    if (SwitchScene* fade = SwitchScene::Instance())
        fade->LoadScene(middle);
    else
        middle();
}

void Panel_Loading::StartLoadingMain() {
    _loadMain = engine::Engine::Current().scenes().LoadSceneAsync("Main");
}

void Panel_Loading::FinishLoading() {
    // The stored key lets the event through once; later starts find it and skip the block.
    if (!engine::PlayerPrefs::HasKey(PlayerPrefKeys::FIRST_LOADING)) {
        engine::PlayerPrefs::SetInt(PlayerPrefKeys::FIRST_LOADING, 1);
        if (FirebaseManager* fb = FirebaseManager::Instance.get())
            fb->LogEvent("first_loading_complete", "", 0);
    }
    if (CanvasManager* cm = CanvasManager::ins.get())
        if (engine::GameObject* home = cm->panelHome.get()) home->SetActive(true);
    gameObject().SetActive(false);
    // Set last, so whoever sees it true finds the home panel already requested and this panel
    // hidden.
    isLoadingDone = true;
}

}  // namespace snowbridge
