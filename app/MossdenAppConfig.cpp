// The player's settings, the engine configuration, the window's size and
// mode, the shaders this renderer cannot use and the test knobs: where they
// are read from, how they are checked, and how they are kept.
#include <Ogre.h>
#include <OgreHighLevelGpuProgramManager.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <iostream>
#include <vector>

#include "app/DataPaths.h"
#include "app/InputDevices.h"
#include "app/LineStamper.h"
#include "app/MossdenApp.h"
#include "app/QualityPick.h"
#include "app/UserPaths.h"
#include "app/VideoModeCheck.h"
#include "audio/SoundManager.h"
#include "platform/SdlWindow.h"
#include "scene/DebugLines.h"

namespace Mossden {

void MossdenApp::loadUserSettings() {
    std::vector<std::string> notes;
    std::string folder =
        userFolder([](const char* name) { return std::getenv(name); }, UserFolder::Config, notes);
    if (std::string note; !folder.empty() && !ensureFolder(folder, note)) {
        notes.push_back(note + "; settings are not kept");
        folder.clear();
    }
    const EngineConfigPaths engineConfig = engineConfigPaths(folder, paths.ogreCfg);
    paths.ogreCfg = engineConfig.read;
    paths.userOgreCfg = engineConfig.write;
    player.load(folder, notes);
    for (const auto& note : notes) std::cout << note << std::endl;
    overlayMenu.setVolume(player.current().volume);
    SoundManager::getInstance().setVolume(float(player.current().volume) / float(Settings::MAX_VOLUME));
}

void MossdenApp::keepSettings() {
    // The settings page changes the level in the settings and keeps them:
    // the scenes follow at once.
    if (player.wantedQuality() != player.appliedQuality()) applyQuality();
    player.keep();
}

namespace {

std::string rendererName(Ogre::Root* root) {
    const Ogre::RenderSystemCapabilities* capabilities = root->getRenderSystem()->getCapabilities();
    return capabilities ? capabilities->getDeviceName() : "";
}

}  // namespace

void MossdenApp::startAutoQuality() {
    const std::string renderer = rendererName(view.root());
    player.setAutoLevel(firstQuality(renderer));
    if (player.current().quality) return;
    // Not on standard output: the measurement's line follows.
    Ogre::LogManager::getSingleton().logMessage(std::string("Quality auto: ") + qualityName(firstQuality(renderer)) +
                                                " for the renderer '" + renderer + "' until measured");
    autoQuality.wanted = true;
}

void MossdenApp::measureQuality() {
    AutoQuality& measuring = autoQuality;
    if (player.current().quality) {
        // The player's own level: nothing to measure, nothing held for it.
        measuring.probe.reset();
        measuring.wanted = false;
        return;
    }
    if (measuring.failed || !view.window() || !view.camera()) return;
    if (!measuring.wanted && !measuring.probe) return;
    const Ogre::Viewport* viewport = view.window()->getNumViewports() ? view.window()->getViewport(0) : nullptr;
    const int width = viewport ? viewport->getActualWidth() : 0;
    const int height = viewport ? viewport->getActualHeight() : 0;
    try {
        // A measurement at a size that has gone is of no use.
        if (measuring.probe && measureAgainAt(measuring.probe->width(), measuring.probe->height(), width, height))
            measuring.probe.reset();
        if (!measuring.probe)
            measuring.probe = std::make_unique<QualityProbe>(view.root(), *view.camera(), width, height);
        measuring.wanted = false;
        measuring.probe->step();
        if (!measuring.probe->done()) return;
    } catch (const std::exception& e) {
        const Ogre::Exception* engine = dynamic_cast<const Ogre::Exception*>(&e);
        const std::string renderer = rendererName(view.root());
        std::cout << "Quality auto: cannot measure (" << (engine ? engine->getDescription() : e.what()) << "); "
                  << qualityName(firstQuality(renderer)) << " for the renderer '" << renderer << "'" << std::endl;
        measuring = {};
        measuring.failed = true;
        player.setAutoLevel(firstQuality(renderer));
        if (player.wantedQuality() != player.appliedQuality()) applyQuality();
        return;
    }
    const Settings::Quality picked = pickQuality(measuring.probe->results());
    std::cout << autoQualityLine(measuring.probe->results(), picked, measuring.probe->width(),
                                 measuring.probe->height())
              << std::endl;
    measuring.width = measuring.probe->width();
    measuring.height = measuring.probe->height();
    measuring.probe.reset();
    player.setAutoLevel(picked);
    if (player.wantedQuality() != player.appliedQuality()) applyQuality();
}

void MossdenApp::setFieldOfView(float degrees) {
    player.current().fieldOfView = degrees;
    if (view.camera()) view.camera()->setFOVy(Ogre::Degree(degrees));
}

bool MossdenApp::applySettingsToEngineConfig() {
    // The size and window mode last chosen in the menu; checked against the
    // offered modes afterwards like the configuration's own.
    // Returns whether the size came from the settings.
    Ogre::RenderSystem* renderSystem = view.root()->getRenderSystem();
    const auto size = parseSizeText(player.current().screenSize);
    try {
        if (size)
            renderSystem->setConfigOption(
                "Video Mode", std::to_string(size->first) + " x " + std::to_string(size->second));
        if (player.current().fullscreen) renderSystem->setConfigOption("Full Screen", *player.current().fullscreen ? "Yes" : "No");
        // Anti-aliasing multiplies the cost of every pixel: only High keeps
        // what the engine configuration asks for (the window is made with it,
        // so a change of level takes effect at the next start).
        if (player.current().quality.value_or(Settings::Quality::High) != Settings::Quality::High)
            renderSystem->setConfigOption("FSAA", "0");
    } catch (const Ogre::Exception& e) {
        std::cout << "Ignoring the window settings of " << player.path() << ": " << e.getDescription() << std::endl;
        return false;
    }
    return size.has_value();
}

void MossdenApp::writeEngineConfig() const {
    // Written by us rather than by the engine, which would write over the
    // file in place; and to the player's copy, never into the data.
    if (paths.userOgreCfg.empty()) return;
    std::vector<EngineConfigSection> sections;
    for (Ogre::RenderSystem* renderSystem : view.root()->getAvailableRenderers()) {
        EngineConfigSection& section = sections.emplace_back();
        section.renderSystem = renderSystem->getName();
        for (const auto& option : renderSystem->getConfigOptions())
            section.options.emplace_back(option.first, option.second.currentValue);
    }
    std::string note;
    if (!writeFileAtomically(paths.userOgreCfg, engineConfigText(view.root()->getRenderSystem()->getName(), sections),
                             note)) {
        std::cout << note << std::endl;
        Ogre::LogManager::getSingleton().logMessage("Configuration not saved: " + note);
    }
}

void MossdenApp::checkConfiguredVideoMode(const std::string& source) {
    Ogre::RenderSystem* renderSystem = view.root()->getRenderSystem();
    const auto& options = renderSystem->getConfigOptions();
    const auto it = options.find("Video Mode");
    if (it == options.end()) return;
    const std::vector<std::string> offered(it->second.possibleValues.begin(), it->second.possibleValues.end());
    const VideoModeChoice choice = checkVideoMode(it->second.currentValue, offered);
    if (choice.note.empty()) return;
    std::cout << source << ": " << choice.note << std::endl;
    renderSystem->setConfigOption("Video Mode", choice.mode);
}


void MossdenApp::collectVideoModes(std::vector<std::string>& modes) const {
    const Ogre::ConfigOptionMap& options = view.root()->getRenderSystem()->getConfigOptions();
    const auto it = options.find("Video Mode");
    if (it == options.end()) return;
    for (const auto& value : it->second.possibleValues) {
        std::string size = value.substr(0, value.find('@'));
        size.erase(std::remove(size.begin(), size.end(), ' '), size.end());
        modes.push_back(size);
    }
}

void MossdenApp::collectFsaaValues(std::vector<std::string>& values) const {
    const Ogre::ConfigOptionMap& options = view.root()->getRenderSystem()->getConfigOptions();
    const auto it = options.find("FSAA");
    if (it == options.end()) return;
    values.insert(values.end(), it->second.possibleValues.begin(), it->second.possibleValues.end());
}

void MossdenApp::setResolution(const std::string& text) {
    const auto size = parseSizeText(text);
    if (!size) {
        Ogre::LogManager::getSingleton().logMessage("Ignoring window size '" + text +
                                                    "': not <width>x<height>");
        return;
    }
    player.noteResolution(text);
    player.current().screenSize = text;
    keepSettings();
    // Full screen keeps the desktop's size; the chosen one is for the window.
    if (!isFullscreen()) view.gameWindow()->setMode(false, size->first, size->second);
    followWindowSize();
}

void MossdenApp::toggleFullscreen() {
    if (view.window()) setFullscreen(!isFullscreen());
}

void MossdenApp::setFullscreen(bool fullscreen) {
    const std::string& resolution = player.resolution();
    const auto size = parseSizeText(resolution);
    if (!size) {
        Ogre::LogManager::getSingleton().logMessage("Ignoring window mode change: size '" +
                                                    resolution + "' is not <width>x<height>");
        return;
    }
    player.current().fullscreen = fullscreen;
    keepSettings();
    // Full screen is the desktop's own size without a video-mode switch;
    // what the window really got is what everything follows.
    const auto change = [this, fullscreen, size] {
        view.gameWindow()->setMode(fullscreen, size->first, size->second);
        followWindowSize();
    };
    if (input && fullscreen != isFullscreen())
        input->changeWindowMode(change);
    else
        change();
}

void MossdenApp::readTestKnobs() {
    ClockSettings settings;
    if (const char* text = std::getenv("MOSSDEN_TIME_SCALE")) {
        if (const auto scale = parseTimeScale(text)) {
            settings.timeScale = *scale;
            SoundManager::getInstance().setSpeed(static_cast<float>(*scale));
        } else {
            std::cout << "Ignoring MOSSDEN_TIME_SCALE '" << text
                      << "': not a number from 0.1 to 100; game time runs at 1" << std::endl;
        }
    }
    if (const char* text = std::getenv("MOSSDEN_FIXED_STEP")) {
        if (const auto step = parseFixedStep(text)) {
            settings.fixedStepMs = *step;
        } else {
            std::cout << "Ignoring MOSSDEN_FIXED_STEP '" << text
                      << "': not a number of milliseconds from 1 to 1000; frames take real time" << std::endl;
        }
    }
    gameClock.configure(settings);
    if (const char* free = std::getenv("MOSSDEN_FREE_CAMERA_DEBUG"); free && *free) {
        const bool freeCamera = std::string(free) == "1";
        view.setFreeCamera(freeCamera);
        if (freeCamera)
            std::cout << "Debug: the free camera follows the keys and the mouse" << std::endl;
        else
            std::cout << "Ignoring MOSSDEN_FREE_CAMERA_DEBUG '" << free << "': only 1 turns the free camera on"
                      << std::endl;
    }
    debugLines();  // a bad value is said at the start, not when the first debugging line comes
    inputSettings = readInputSettings();
    if (const char* stamp = std::getenv("MOSSDEN_STAMP"); stamp && *stamp && !stamped) {
        if (std::string(stamp) == "1") {
            stamped = std::make_unique<StampedOutput>(gameClock);
        } else {
            std::cout << "Ignoring MOSSDEN_STAMP '" << stamp << "': only 1 stamps the output lines" << std::endl;
        }
    }
    if (const char* path = std::getenv("MOSSDEN_FRAME_STATS"); path && *path) {
        frame.recordStatsTo(path);
    }
}

std::map<std::string, std::set<std::string>> MossdenApp::unusablePrograms() {
    std::map<std::string, std::set<std::string>> unusable;
    auto resources = Ogre::HighLevelGpuProgramManager::getSingleton().getResourceIterator();
    while (resources.hasMoreElements()) {
        auto program = Ogre::static_pointer_cast<Ogre::GpuProgram>(resources.getNext());
        if (!program || program->getSourceFile().empty()) continue;
        try {
            program->load();
        } catch (const Ogre::Exception&) {
            // not loaded: unusable
        }
        if (!program->isLoaded() || !program->isSupported() || program->hasCompileError())
            unusable[program->getSourceFile()].insert(program->getName());
    }
    return unusable;
}

void MossdenApp::reportUnusablePrograms() {
    // A shader that is missing or does not compile leaves its materials to
    // the techniques after it (the fixed pipeline's): the look stays, a
    // little dearer. One line for each such file, naming its shaders.
    for (const auto& file : unusablePrograms()) {
        std::cout << file.first
                  << ": missing or does not compile (Ogre.log says why); surfaces are drawn without the shaders";
        for (const std::string& name : file.second) std::cout << " " << name;
        std::cout << std::endl;
    }
}

void MossdenApp::windowResized(Ogre::RenderWindow* rw) {
    unsigned int width = 0, height = 0, depth = 0;
    int left = 0, top = 0;
    rw->getMetrics(width, height, depth, left, top);
    if (width == 0 || height == 0) return;  // minimised
    if (input) input->setPointerArea(static_cast<int>(width), static_cast<int>(height));
    // The interface is laid out again for the new size at once.
    overlayMenu.setWindowSize(static_cast<int>(width), static_cast<int>(height));
    if (Ogre::Camera* camera = view.camera()) camera->setAspectRatio(Ogre::Real(width) / Ogre::Real(height));
    // Auto's level was measured at another size, or not at all: measured
    // at this one.
    if (!player.current().quality && !autoQuality.failed && !autoQuality.probe &&
        measureAgainAt(autoQuality.width, autoQuality.height, static_cast<int>(width), static_cast<int>(height)))
        autoQuality.wanted = true;
}

void MossdenApp::followWindowSize() {
    const Platform::SdlWindow* gameWindow = view.gameWindow();
    if (!view.window() || !gameWindow) return;
    const auto [width, height] = gameWindow->size();
    if (width <= 0 || height <= 0) return;
    view.window()->resize(static_cast<unsigned>(width), static_cast<unsigned>(height));
    // resize only asks the X server for the drawable's new size; the engine
    // learns it (and its viewports follow) when it reads the window back,
    // which the engine's own message pump would do and SDL's does not.
    view.window()->windowMovedOrResized();
    windowResized(view.window());
}

bool MossdenApp::isFullscreen() const { return view.gameWindow() && view.gameWindow()->fullscreen(); }

}  // namespace Mossden
