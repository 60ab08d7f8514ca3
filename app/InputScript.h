#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace engine {
class Engine;
}

namespace krov {

// What a player does, as a text script, one step a line ("#" starts a comment):
//   scene NAME [TIMEOUT]        wait until the scene NAME is the active one
//   active PATH [TIMEOUT]       wait until the object at PATH is active
//   gone PATH [TIMEOUT]         wait until there is no active object at PATH
//   touch|press|release PATH    a touch on, a press on or a release of the object at PATH
//   drag PATH DX DY             a drag across the object at PATH
//   drag PATH over FIELD        the held press on PATH moves over the field
//                               object FIELD (a tile) without letting go
//   drop PATH                   lets the held press go over the object at
//                               PATH, which takes what the press dragged
//   type PATH = TEXT            types TEXT into the input field at PATH
//   submit PATH                 submits the input field at PATH, as its return key
//   label PATH = TEXT           wait until the label at PATH shows TEXT
//   key down|up escape|return|space
//   wait SECONDS                let the game run for a while
//   pause SECONDS               the application is paused for that long (sent
//                               to the background), then resumed
//   speed N                     from here on, game time runs N times as fast
//                               as the real clock (1: real time); the network
//                               still answers on real time
//   autoplay [TIMEOUT]          wait for a battle (single or networked) to be
//                               playing, then let the player's side play itself,
//                               as `krov --battle` does, in this battle and in
//                               every battle after it
//   result [TIMEOUT]            wait until a battle's result screen lets the
//                               player leave (a networked battle that the
//                               client rejoins loads its scene again, whose
//                               layout shows the way out for a moment)
//   screen WIDTH HEIGHT         the device's screen turns or changes to that
//                               many pixels
//   dialog BUTTON [TIMEOUT]     wait until a system dialog with the button
//                               labelled BUTTON is shown, then press that button
//   quit                        end the application as a player would
//   ends [TIMEOUT]              wait until the application ends by itself
// Paths start with a root object ("UI Root/1_LoginView/..."); a pointer step
// on a path where no object is fails the run. A wait that lasts past its
// time-out (seconds of game time, 10 unless given) fails the run, and so does
// one that lasts as long on the real clock (divided by a speed below 1).
// A pointer step due while the global blocker is raised over its object
// waits, as a player waits for the spinner, for it to lower within the same
// time-out; what is drawn over the blocker (a message popup) is touched.
struct InputStep {
    enum class Kind { Scene, Active, Gone, Label, Pointer, Key, Wait, Pause, Speed, AutoPlay, Result, Dialog, Screen, Quit, Ends };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string target;  // scene name, object path or a dialog's button
    std::string over;    // the field object a drag moves the press over
    std::string text;    // typed, or the label's awaited text
    engine::PointerEventKind pointer = engine::PointerEventKind::Click;
    engine::Vec2 delta;
    bool keyDown = true;
    engine::KeyCode key = engine::KeyCode::Escape;
    double seconds = 0;  // a wait's or a pause's length, or a time-out
    double speed = 1;    // game seconds a real second
    int screenWidth = 0;  // the screen a screen step changes to, in pixels
    int screenHeight = 0;
};

// The steps of a script; none with `error` naming the line that does not read.
std::optional<std::vector<InputStep>> ParseInputScript(const std::string& text, std::string& error);

// Plays the steps one after the other, one call a frame, on the engine's clock.
class InputScriptPlayer {
public:
    enum class State { Running, Done, Failed };
    explicit InputScriptPlayer(std::vector<InputStep> steps) : steps_(std::move(steps)) {}

    // The game's clock and the real one, in seconds.
    struct Clocks {
        double game = 0;
        double real = 0;
    };
    // Takes the steps that are due this frame.
    State Step(engine::Engine& engine, Clocks now);
    const std::string& failure() const { return failure_; }
    // How many times faster than the real clock the game is to run now.
    double speed() const { return speed_; }
    // The application ending is the step now due, not a fault.
    bool awaitsTheEnd() const { return next_ < steps_.size() && steps_[next_].kind == InputStep::Kind::Ends; }

private:
    bool Reached(engine::Engine& engine, const InputStep& step) const;
    // Whether the step now due has lasted `seconds` on either clock.
    bool Past(double seconds, const Clocks& now) const;

    std::vector<InputStep> steps_;
    size_t next_ = 0;
    bool started_ = false;  // the step now due has begun
    Clocks stepStarted_;
    double speed_ = 1;
    bool autoPlay_ = false;
    std::string failure_;
};

}  // namespace krov
