/*
 * Builds a playable game out of a runtime, a screen with sound, a settings store and, when asked
 * for, a recorder and an automatic player. The start function constructs the object and runs init,
 * whose order matters: platform services and store come before the recorder's header, and that
 * comes before the first scene. After that the caller alternates step, which advances the game and
 * its sound, with draw. A quit request only sets a flag, which step reports at its end.
 */
#include "app/desktop/game_session.hpp"

#include <filesystem>
#include <iostream>
#include <optional>

#include "content/catalogue.hpp"
#include "engine/platform_services.hpp"
#include "platform/common/spawn_url_opener.hpp"
#include "platform/common/system_clock.hpp"

namespace qv::desktop {

namespace {
// A folder of what the build makes: installed (cmake --install) as
// <prefix>/share/quorvex/<name> beside <prefix>/bin/quorvex, else <build>/<name>.
std::string buildFolder(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return name;
    // For /usr/bin/quorvex and "sounds" this tries /usr/share/quorvex/sounds, then settles on
    // /usr/sounds without checking that it exists.
    const std::filesystem::path installed =
        exe.parent_path().parent_path() / "share/quorvex" / name;
    if (std::filesystem::is_directory(installed, ec)) return installed.string();
    return (exe.parent_path().parent_path() / name).string();
}
}  // namespace

std::string defaultSoundsDir() {
    return buildFolder("sounds");
}

// The tutorial's pictures, drawn by the build next to the sounds.
std::string defaultPicturesDir() {
    return buildFolder("pictures");
}

std::unique_ptr<GameSession> GameSession::start(const DesktopOptions& o, render::GetProcAddress gl,
                                                bool withSound, std::string& error,
                                                bool& contentError) {
    // make_unique needs a public constructor; the private PassKey still keeps outside code from
    // naming the key, so sessions come from here.
    auto s = std::make_unique<GameSession>(PassKey{}, o.launch.seed);
    if (!s->init(o, gl, withSound, error, contentError)) return nullptr;
    return s;
}

GameSession::GameSession(PassKey, uint32_t seed) : rt_(gameCatalogue(), seed) {}

GameSession::~GameSession() {
    // The recorder detaches from the input first, so nothing that happens during shutdown is
    // written to the record.
    recorder_.reset();
    rt_.shutdown();
}

void GameSession::setUpPlatform() {
    Platform& p = platform(rt_);
    p.install(std::make_unique<SpawnUrlOpener>(rt_.log));
    p.install(std::make_unique<SystemClock>());
    p.install(std::make_unique<HeadlessQuitter>()).onQuit = [this] { quit_ = true; };
}

bool GameSession::init(const DesktopOptions& o, render::GetProcAddress gl, bool withSound,
                       std::string& error, bool& contentError) {
    // Failures up to the scene check leave this false, which the caller reads as the machine's
    // fault.
    contentError = false;
    rt_.log.setSink([](std::string_view line) { std::cerr << line << '\n'; });
    auto sound = withSound
                     ? openSoundDevice({o.soundsDir.value_or(defaultSoundsDir()), {}}, rt_.log)
                     : makeSilentSoundDevice();
    screen_ = frontend::GameScreen::create(gl, std::move(sound), rt_.log, error);
    if (!screen_) return false;
    screen_->loadPictures(defaultPicturesDir(), rt_.log);

    setUpPlatform();
    prepareGameRuntime(rt_);
    openStore(rt_, o.launch);
    rt_.screen = o.size;
    const std::optional<std::string>& scene = o.launch.scene;
    // Checked before the recorder is created, because creating it empties the record file; a
    // mistyped scene name leaves an earlier record intact.
    if (scene && rt_.catalogue().indexOf(*scene) < 0) {
        contentError = true;
        return error = "unknown scene \"" + *scene + "\"", false;
    }
    if (o.record) {
        recorder_ = RunRecorder::create(*o.record, error);
        if (!recorder_) return false;
        // The header copies the store and screen size as they stand now, so both are set above and
        // no scene has run yet.
        recorder_->begin(rt_, scene ? *scene : rt_.catalogue().at(kFirstScene)->name,
                         o.launch.seed);
    }
    if (o.autoplay) driver_.emplace(o.launch.seed);
    if (!(scene ? rt_.start(*scene) : rt_.start(kFirstScene))) {
        contentError = true;
        return error = rt_.contentError(), false;
    }
    return true;
}

bool GameSession::step(double realDt, Screen screen) {
    rt_.screen = screen;
    // Before the recorder, which then writes the driver's gestures down like a player's.
    if (driver_) driver_->beforeFrame(rt_, frame_++);
    rt_.frame(recorder_ ? recorder_->beforeFrame(rt_, realDt) : realDt);
    screen_->play(rt_);
    if (!rt_.contentError().empty()) {
        std::cerr << "quorvex: " << rt_.contentError() << "\n";
        return false;
    }
    return !quit_;
}

void GameSession::setInBackground(bool background) {
    // Written before the platform is told, so the script has the change ahead of whatever input
    // the change sets off.
    if (recorder_) recorder_->background(background);
    platform(rt_).setInBackground(background);
}

void GameSession::draw(Screen screen) {
    screen_->draw(rt_, screen);
}

}  // namespace qv::desktop
