#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Link.h"
#include "engine/Object.h"

namespace engine {

class Texture;
class UIPanel;

// Where a widget's position sits within its rectangle.
enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// The pivot as fractions of the size: x from the left, y from the bottom.
Vec2 PivotOffset(UIPivot pivot);
UIPivot ParsePivot(std::string_view name, UIPivot fallback = UIPivot::Center);

// An axis-aligned box in some object's local space.
struct UIBounds {
    Vec2 min, max;
    bool empty = true;
    void Encapsulate(Vec2 p);
    Vec2 size() const { return max - min; }
};

// Anything with an alpha that multiplies into the rectangles below it.
class UIRect : public Component {
public:
    virtual float alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    // This alpha times the alphas of the rectangles above.
    float finalAlpha() const;
    // The nearest rectangle on an ancestor object.
    UIRect* parentRect() const;
};

// A group of widgets drawn together, optionally clipped to a region.
class UIPanel final : public UIRect {
public:
    enum class Clipping { None, SoftClip, ConstrainButDontClip };

    float alpha() const override { return alpha_; }
    void SetAlpha(float alpha) override { alpha_ = alpha; }
    int depth = 0;
    int sortingOrder = 0;
    Clipping clipping = Clipping::None;
    Vec2 clipCenter;                // centre of the clip region before the offset
    Vec2 viewSize{1280, 720};       // size of the clip region
    Vec2 clipSoftness;
    Vec2 clipOffset;

    Vec2 GetViewSize() const { return viewSize; }
    // The clip region (minus softness) in the panel's space.
    UIBounds ClipArea() const;
    // How far content with these bounds (panel space) must move to lie
    // within the clip area; content larger than the area is kept covering it.
    Vec2 CalculateConstrainOffset(Vec2 min, Vec2 max) const;
    void ReadFields(const Fields& fields) override;
    // The nearest panel on this object or above it.
    static UIPanel* Find(const GameObject* object);

private:
    float alpha_ = 1;
};

// A rectangle that is drawn: size, pivot, colour (with alpha) and depth.
class UIWidget : public UIRect {
public:
    int width = 100;
    int height = 100;
    UIPivot pivot = UIPivot::Center;
    Color color = Color::White();
    int depth = 0;
    // How far the left and right edges sit from the rectangle they are
    // anchored to, in pixels (0 for an edge that is not anchored).
    int leftAnchorAbsolute = 0;
    int rightAnchorAbsolute = 0;
    // A widget whose height follows another's: the anchor's height plus how
    // far this top edge lies above the anchor's top and this bottom edge
    // below the anchor's bottom.
    Ref<GameObject> heightAnchor;
    int topAnchorAbsolute = 0;
    int bottomAnchorAbsolute = 0;

    float alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
    void SetDimensions(int w, int h) {
        width = w;
        height = h;
    }
    // The rectangle's corners in the local space of `space`.
    UIBounds BoundsIn(const GameObject& space) const;
    UIPanel* panel() const { return owner() ? UIPanel::Find(owner()) : nullptr; }

    // The batch this widget is drawn in: its panel's sorting order and a
    // render queue that follows the depth.
    struct DrawCall {
        int sortingOrder;
        int renderQueue;
    };
    std::optional<DrawCall> drawCall() const;
    // Recomputes the size that follows the widget's content or anchor now,
    // rather than leaving it as last laid out.
    virtual void UpdateLayout();
    void ReadFields(const Fields& fields) override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    bool layingOut_ = false;
};

// A bitmap font, known by name: one shared instance per name.
struct UIFont {
    std::string name;
    static std::shared_ptr<UIFont> Get(const std::string& name);
};

class UILabel final : public UIWidget {
public:
    enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The number in decimal, as std::to_string writes it, written over the
    // text in place: labels that count show a new number most frames.
    void SetNumber(long long number);
    std::shared_ptr<UIFont> font;
    int fontSize = 20;
    Overflow overflow = Overflow::ShrinkContent;
    // How the lines sit across the label; Automatic follows the pivot.
    enum class Alignment { Automatic, Left, Center, Right, Justified };
    Alignment alignment = Alignment::Automatic;
    // What is drawn around the text: nothing, a shadow, or an outline in four
    // or eight directions.
    enum class Effect { None = 0, Shadow = 1, Outline = 2, Outline8 = 3 };
    // Pixels between two lines.
    int spacingY = 0;
    Effect effectStyle = Effect::None;
    // The colour of the outline or shadow drawn around the text.
    Color effectColor{0, 0, 0, 1};
    // The vertical gradient over the glyphs, top to bottom, drawn when applied.
    bool applyGradient = false;
    Color gradientTop{1, 1, 1, 1};
    Color gradientBottom{0.7f, 0.7f, 0.7f, 1};
    // How far the outline or shadow reaches from the text, in each direction.
    Vec2 effectDistance{1, 1};
    // The number of lines the text takes, at least one; the headless label
    // measures no glyphs, so these are its own line breaks.
    int lineCount() const;
    // A label that resizes its height takes the height of its lines.
    void UpdateLayout() override;
    void ReadFields(const Fields& fields) override;

    // The size the text takes when printed. No glyphs are drawn here, so a
    // simple measure stands in for the font's: a character is half the font
    // size wide, a wide East Asian one (Hangul, kana, CJK, full-width forms)
    // the whole font size; the widest line gives the width and each line is
    // the font size high. A label that does not resize freely fits its text
    // into its own width (shrunk, clamped or wrapped).
    Vec2 printedSize() const;

    // Run for every label as it comes alive, after its own set-up (the
    // client hangs its font choice here).
    using CreationHook = RequiredFunctionLink<void(UILabel&), "UILabel::CreationHook">;

protected:
    void Awake() override;

private:
    std::string text_;
};

// The named pictures of one texture sheet. Loaded from a text resource
// with one sprite name per line.
class UIAtlas {
public:
    UIAtlas(std::string name, std::vector<std::string> spriteNames);
    static std::shared_ptr<UIAtlas> Load(const std::string& path);
    const std::string& name() const { return name_; }
    bool HasSprite(const std::string& spriteName) const { return sprites_.count(spriteName) > 0; }
    const std::set<std::string>& spriteNames() const { return sprites_; }

private:
    std::string name_;
    std::set<std::string> sprites_;
};

class UISprite final : public UIWidget {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    const std::shared_ptr<UIAtlas>& atlas() const { return atlas_; }
    void SetAtlas(std::shared_ptr<UIAtlas> atlas);
    std::string spriteName;
    Type type = Type::Simple;
    float fillAmount = 1;
    // Sprites carry no borders here, so nothing limits how narrow they get.
    int minWidth() const { return 0; }
    // The atlas holds the current sprite name.
    bool isValid() const { return atlas_ && atlas_->HasSprite(spriteName); }
    void ReadFields(const Fields& fields) override;

protected:
    void Awake() override;

private:
    // A new sprite, or a new atlas, may give frames to the animations of
    // the object that rest for want of them.
    void WakeAnimationsWithoutFrames();
    std::shared_ptr<UIAtlas> atlas_;
};

// Plays the frames of the sprite on its object: the atlas sprites whose
// names begin with the prefix, in name order, at a fixed rate.
class UISpriteAnimation final : public Component {
public:
    const std::string& namePrefix() const { return namePrefix_; }
    void SetNamePrefix(std::string prefix) {
        namePrefix_ = std::move(prefix);
        framesFound_ = false;
        LookForFramesAgain();
    }
    int framesPerSecond = 30;
    bool loop = true;

    void Play() {
        playing_ = true;
        waitForFrames_.End();
        SetUpdating(true);
    }
    void Pause() { playing_ = false; }
    // Back to the first frame of the current prefix, which is shown.
    void ResetToBeginning();
    bool isPlaying() const { return playing_; }
    int frameIndex() const { return frame_; }
    void ReadFields(const Fields& fields) override;

protected:
    void Update() override;

private:
    // The sprite on the object: the one kept while it lives, else found again.
    UISprite* Sprite();
    [[gnu::noinline]] UISprite* FindSprite();
    // The frames of the sprite's atlas for the prefix, kept with the atlas
    // they were found in (an atlas never changes its sprites) until either
    // changes.
    const std::vector<std::string>& Frames(const UISprite* sprite);
    [[gnu::noinline]] const std::vector<std::string>& FindFrames(const UISprite* sprite);
    void Show(UISprite* sprite, const std::vector<std::string>& frames);
    // Playing without frames changes nothing from frame to frame: the
    // animation rests until its prefix, its sprite's atlas or the sprites of
    // its object change. It rests only on the one sprite of its object, so
    // that a sprite that could take over is one added later.
    [[gnu::noinline]] void RestWithoutFrames(const UISprite* sprite);
    void LookForFramesAgain() {
        if (waitForFrames_.End()) SetUpdating(true);
    }
    friend class UISprite;

    // An animation resting for want of frames; sprites look for such
    // animations on their object only while there are any.
    class FramesWait {
    public:
        FramesWait() = default;
        // A copy is awake: it looks for its own sprite first.
        FramesWait(const FramesWait&) {}
        FramesWait& operator=(const FramesWait&) = delete;
        ~FramesWait() { End(); }
        static bool anyWaiting();
        void Begin();
        // False when it was not waiting.
        bool End() { return waiting_ && Ended(); }

    private:
        bool Ended();
        bool waiting_ = false;
    };

    std::string namePrefix_;
    Ref<UISprite> sprite_;
    std::vector<std::string> frames_;
    std::shared_ptr<const UIAtlas> framesAtlas_;
    bool framesFound_ = false;
    bool playing_ = false;
    int frame_ = 0;
    float elapsed_ = 0;
    FramesWait waitForFrames_;
};

class UITexture final : public UIWidget {
public:
    std::shared_ptr<Texture> mainTexture;
    void ReadFields(const Fields& fields) override;
};

// The root of a UI: sizes in UI units follow its manual height; the design
// width is the width the UI is laid out for.
class UIRoot final : public Component {
public:
    int manualHeight = 720;
    int manualWidth = 1280;
    // Which manual sides the screen always shows whole: with both, the
    // height fits screens wider than the manual size and the width narrower ones.
    bool fitWidth = false;
    bool fitHeight = true;
    // The height of the screen in UI units.
    int activeHeight() const;
    // UI units per screen pixel.
    float pixelSizeAdjustment() const;
    static std::vector<UIRoot*> list();
    void ReadFields(const Fields& fields) override;
};

// Marks a camera that draws and takes touches for the UI.
class UICamera final : public Component {
public:
    // The UI cameras of the loaded scenes, in scene order.
    static std::vector<UICamera*> list();
    // Where a screen point (pixels, origin bottom left) lies in the UI's
    // world: UI units of the first UI root, origin at the screen's centre.
    static Vec3 ScreenToWorldPoint(Vec2 screenPoint);
    // Where a point of the UI's world lies on the screen: the inverse.
    static Vec2 WorldToScreenPoint(Vec3 worldPoint);
    // The UI camera that took the press in progress (none between presses),
    // and where that press's pointer is now, in screen pixels.
    static UICamera* currentCamera();
    static Vec2 currentTouchPosition();
};

// Volume (0 to 1) of the sounds the UI plays by itself, such as clicks.
float UISoundVolume();
void SetUISoundVolume(float volume);

// Keeps its object at a side of the screen (in UI units, centre origin).
class UIAnchor final : public Component {
public:
    UIPivot side = UIPivot::Center;
    Vec2 relativeOffset;
    Vec2 pixelOffset;
    bool runOnlyOnce = true;
    void Reposition();
    void ReadFields(const Fields& fields) override;

protected:
    void Start() override { Reposition(); }
    void Update() override {
        if (!runOnlyOnce) Reposition();
    }
};

// The one tooltip of a UI: shows a text until hidden, in the label of its
// box while shown.
class UITooltip final : public Component {
public:
    void Show(const std::string& text);
    void Hide();
    bool isVisible() const { return visible_; }
    const std::string& text() const { return text_; }

private:
    bool visible_ = false;
    std::string text_;
};

}  // namespace engine
