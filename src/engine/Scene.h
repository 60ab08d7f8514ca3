#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;

// A load in progress: a scene load, a web request and the like.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual float progress() const = 0;
    virtual bool isDone() const = 0;
};

// An asynchronous scene load. It advances each frame up to 0.9 and stays
// there until activation is allowed; then the scene replaces the loaded ones.
class SceneLoadOperation final : public AsyncOperation {
public:
    float progress() const override { return progress_; }
    bool isDone() const override { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    int sceneIndex() const { return sceneIndex_; }

private:
    friend class Engine;
    int sceneIndex_ = -1;
    int framesLoaded_ = 0;
    float progress_ = 0;
    bool allowActivation_ = true;
    bool done_ = false;
};

// How a scene is made: its layout resource (a JSON tree of objects, read
// from "scenes/<name>" unless given) and an optional builder run after it.
struct SceneInfo {
    int buildIndex = -1;
    std::string name;
    std::string layoutPath;
    std::function<void(Scene&)> build;
};

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    std::vector<GameObject*> rootObjects() const;
    // Takes ownership of a root object.
    GameObject* AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> RemoveRoot(GameObject* root);

private:
    friend class Engine;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
