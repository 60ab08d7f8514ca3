/*
 * Reads UI components from layout fields and works out their bounds, draw order, text size, screen
 * placement and sprite frames. Widgets find their panel and parent rectangle by walking up the
 * object tree, and may take their height from another widget. Screen positions pass through the
 * first UIRoot, whose units per pixel serve both UICamera and UIAnchor. An animation that finds no
 * frames stops updating and is counted in a shared counter; a sprite that awakes or changes its
 * atlas checks that counter before it looks for animations to wake.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

// The pivot as a fraction of the size, measured from the bottom left with y upwards. UIWidget
// multiplies it by its size, UIAnchor by the screen's. The return after the switch serves values
// outside the enum.
Vec2 PivotOffset(UIPivot pivot) {
    switch (pivot) {
        case UIPivot::TopLeft: return {0, 1};
        case UIPivot::Top: return {0.5f, 1};
        case UIPivot::TopRight: return {1, 1};
        case UIPivot::Left: return {0, 0.5f};
        case UIPivot::Center: return {0.5f, 0.5f};
        case UIPivot::Right: return {1, 0.5f};
        case UIPivot::BottomLeft: return {0, 0};
        case UIPivot::Bottom: return {0.5f, 0};
        case UIPivot::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

UIPivot ParsePivot(std::string_view name, UIPivot fallback) {
    // Most widgets of a layout name no pivot.
    if (name.empty()) return fallback;
    static constexpr std::pair<std::string_view, UIPivot> names[] = {
        {"TopLeft", UIPivot::TopLeft}, {"Top", UIPivot::Top},       {"TopRight", UIPivot::TopRight},
        {"Left", UIPivot::Left},       {"Center", UIPivot::Center}, {"Right", UIPivot::Right},
        {"BottomLeft", UIPivot::BottomLeft}, {"Bottom", UIPivot::Bottom}, {"BottomRight", UIPivot::BottomRight}};
    // The match is exact, case included. An unknown name is logged and leaves the caller's
    // fallback in force.
    for (auto& [n, p] : names)
        if (name == n) return p;
    Log::Warning("Unknown pivot '" + std::string(name) + "'");
    return fallback;
}

void UIBounds::Encapsulate(Vec2 p) {
    // The first point sets both corners, so the initial values of min and max never count as a
    // point.
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

// --- rectangles -------------------------------------------------------------

UIRect* UIRect::parentRect() const {
    // The walk starts at the parent, so a rectangle never finds itself, and objects without a
    // rectangle are passed over.
    for (GameObject* o = owner() ? owner()->parent() : nullptr; o; o = o->parent())
        if (auto* r = o->GetComponent<UIRect>()) return r;
    return nullptr;
}

float UIRect::finalAlpha() const {
    UIRect* parent = parentRect();
    // Multiplies up the whole chain of rectangles: an alpha of 0.5 under a parent of 0.5 gives
    // 0.25.
    return alpha() * (parent ? parent->finalAlpha() : 1);
}

UIPanel* UIPanel::Find(const GameObject* object) {
    // Unlike parentRect, this begins with the object itself, so a panel's own object finds that
    // panel. A null object gives null.
    for (const GameObject* o = object; o; o = o->parent())
        if (auto* p = o->GetComponent<UIPanel>()) return p;
    return nullptr;
}

UIBounds UIPanel::ClipArea() const {
    Vec2 centre = clipCenter + clipOffset;
    Vec2 half = viewSize * 0.5f;
    UIBounds area;
    area.Encapsulate(centre - half);
    area.Encapsulate(centre + half);
    // Soft clipping takes the soft border off each side: a view 200 wide around 0 with a softness
    // of 10 gives -90 to 90. The other modes keep the full view.
    if (clipping == Clipping::SoftClip) {
        area.min = area.min + clipSoftness;
        area.max = area.max - clipSoftness;
    }
    return area;
}

// The shift that brings the content from min to max back into the clip area, worked out separately
// for each axis. Content that already fits inside gives zero.
Vec2 UIPanel::CalculateConstrainOffset(Vec2 min, Vec2 max) const {
    UIBounds area = ClipArea();
    auto axis = [](float lo, float hi, float areaLo, float areaHi) {
        float content = hi - lo, room = areaHi - areaLo;
        if (content > room) {
            // Larger content only has to cover the area.
            float diff = content - room;
            // Widening the limits by the excess turns "stay inside" into "leave no gap". For an
            // area 0 to 100 and content 20 to 170 the excess is 50 and the limits become -50 to
            // 150, so the offset is -20 and the content ends at 0 to 150.
            areaLo -= diff;
            areaHi += diff;
        }
        float offset = 0;
        if (lo < areaLo) offset += areaLo - lo;
        if (hi > areaHi) offset -= hi - areaHi;
        return offset;
    };
    return {axis(min.x, max.x, area.min.x, area.max.x), axis(min.y, max.y, area.min.y, area.max.y)};
}

void UIPanel::ReadFields(const Fields& f) {
    alpha_ = f.GetFloat("alpha", 1);
    depth = f.GetInt("depth");
    sortingOrder = f.GetInt("sortingOrder");
    // Missing or unknown clipping names mean None, whatever was set before, while a missing
    // viewSize keeps its present value.
    const std::string_view clip = f.GetText("clipping", "None");
    clipping = clip == "SoftClip" ? Clipping::SoftClip
               : clip == "ConstrainButDontClip" ? Clipping::ConstrainButDontClip
                                                : Clipping::None;
    clipCenter = f.GetVec2("clipCenter");
    viewSize = f.GetVec2("viewSize", viewSize);
    clipSoftness = f.GetVec2("clipSoftness");
    clipOffset = f.GetVec2("clipOffset");
}

// --- widgets ----------------------------------------------------------------

UIBounds UIWidget::BoundsIn(const GameObject& space) const {
    UIBounds b;
    if (!owner()) return b;
    Vec2 po = PivotOffset(pivot);
    // The object's origin lies at the pivot: a centred widget of 100 by 40 runs from (-50, -20) to
    // (50, 20) in its own space.
    float left = -po.x * static_cast<float>(width), bottom = -po.y * static_cast<float>(height);
    for (Vec2 corner : {Vec2{left, bottom}, Vec2{left + static_cast<float>(width), bottom + static_cast<float>(height)}}) {
        Vec3 world = owner()->TransformPoint({corner.x, corner.y, 0});
        Vec3 local = space.InverseTransformPoint(world);
        // Encapsulate sorts the coordinates, so min stays below max even where a negative scale
        // swaps the corners.
        b.Encapsulate({local.x, local.y});
    }
    return b;
}

std::optional<UIWidget::DrawCall> UIWidget::drawCall() const {
    UIPanel* p = panel();
    if (!p || !isActiveAndEnabled()) return std::nullopt;
    // Panel depth weighs a hundred times as much as widget depth: panel depth 2 and widget depth 5
    // give 3205. Widget depths from 0 to 99 therefore stay within their own panel's range.
    return DrawCall{p->sortingOrder, 3000 + p->depth * 100 + depth};
}

void UIWidget::ReadFields(const Fields& f) {
    // The size pair only supplies defaults; a separate width or height wins over it. With neither
    // given, the current size stays.
    Vec2 size = f.GetVec2("size", {static_cast<float>(width), static_cast<float>(height)});
    width = f.GetInt("width", static_cast<int>(size.x));
    height = f.GetInt("height", static_cast<int>(size.y));
    pivot = ParsePivot(f.GetText("pivot"), pivot);
    color = f.GetColor("color", color);
    // Applied after the colour, so that a separate alpha replaces the one the colour brought
    // along.
    if (f.Has("alpha")) color.a = f.GetFloat("alpha", 1);
    depth = f.GetInt("depth");
    leftAnchorAbsolute = f.GetInt("leftAnchorAbsolute");
    rightAnchorAbsolute = f.GetInt("rightAnchorAbsolute");
    heightAnchor = f.GetObject("heightAnchor");
    topAnchorAbsolute = f.GetInt("topAnchorAbsolute");
    bottomAnchorAbsolute = f.GetInt("bottomAnchorAbsolute");
}

void UIWidget::RemapReferences(const ReferenceMap& map) { heightAnchor = map.Map(heightAnchor); }

void UIWidget::UpdateLayout() {
    if (!heightAnchor || layingOut_) return;
    UIWidget* anchor = heightAnchor->GetComponent<UIWidget>();
    if (!anchor || anchor == this) return;
    // The anchor is laid out first, so that this follows its new height; a
    // ring of anchors stops where it comes back.
    layingOut_ = true;
    anchor->UpdateLayout();
    layingOut_ = false;
    // The offsets stretch the anchor's height: 100 with a top of 10 and a bottom of -5 gives 115.
    // Offsets that would turn the height negative give 0.
    height = std::max(0, anchor->height + topAnchorAbsolute - bottomAnchorAbsolute);
}

namespace {
// Counted by compares: the numbers labels show have a few digits.
size_t DecimalDigits(unsigned long long magnitude) {
    size_t digits = 1;
    // A 64-bit magnitude has at most 20 digits. The digit limit is tested first, because the bound
    // wraps around once it passes 10^19 and must not be compared again.
    for (unsigned long long bound = 10; digits < 20 && magnitude >= bound; bound *= 10) ++digits;
    return digits;
}

// Writes the digits of `magnitude` ending just before `end`, two at a time;
// the start of the digits.
char* WriteDecimal(char* end, unsigned long long magnitude) {
    // The pair for a value v from 0 to 99 begins at index 2 * v.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    // Works from the low end: 12345 writes 45, then 23, and leaves 1 for the single-digit branch
    // below. Zero skips the loop and is written as one digit. The caller must have made room for
    // all digits before end.
    while (magnitude >= 100) {
        const unsigned pair = static_cast<unsigned>(magnitude % 100) * 2;
        magnitude /= 100;
        *--end = kPairs[pair + 1];
        *--end = kPairs[pair];
    }
    if (magnitude >= 10) {
        *--end = kPairs[magnitude * 2 + 1];
        *--end = kPairs[magnitude * 2];
    } else {
        *--end = static_cast<char>('0' + magnitude);
    }
    return end;
}

// Out of line: the numbers that keep their length save no registers for it.
[[gnu::noinline]] void ResizeText(std::string& text, size_t length) { text.resize(length); }
}  // namespace

void UILabel::SetNumber(long long number) {
    const bool negative = number < 0;
    // Negated unsigned, so that the lowest number has a magnitude too.
    const unsigned long long magnitude = negative ? 0 - static_cast<unsigned long long>(number) : number;
    // The sign takes one more character: -57 needs three. WriteDecimal then returns the position
    // of the 5, and the minus goes just before it.
    const size_t length = DecimalDigits(magnitude) + negative;
    // A new number mostly has as many digits as the last: it is written over
    // them, with no copy through a buffer.
    if (text_.size() != length) ResizeText(text_, length);
    char* const first = WriteDecimal(text_.data() + length, magnitude);
    if (negative) first[-1] = '-';
}

// An empty text counts as one line, and a trailing line break opens another.
int UILabel::lineCount() const { return 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n')); }

void UILabel::UpdateLayout() {
    if (overflow == Overflow::ResizeHeight) {
        const int lines = lineCount();
        // Spacing falls between lines only: three lines at font size 20 with spacing 4 make 68.
        height = lines * fontSize + (lines - 1) * spacingY;
    }
    // Runs last, so a height anchor, where there is one, overrides the height counted from the
    // lines.
    UIWidget::UpdateLayout();
}

void UILabel::Awake() { CreationHook::Call(*this); }

namespace {

// Characters such as Hangul, CJK ideographs and fullwidth forms, which printedSize counts as twice
// the width of others.
bool IsWideCharacter(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
           c >= 0x20000;
}

// The code points of a UTF-8 text; a malformed byte stands for itself.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte tell how long the sequence is; a byte that fits no
        // pattern is taken as length 1.
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text also falls back to its single byte, which
        // keeps the loop below from reading past the end.
        if (length == 1 || i + length > text.size()) {
            points.push_back(lead);
            ++i;
            continue;
        }
        // The mask strips the length bits, then each further byte adds six bits. For E6 BC A2 the
        // steps are 6, 1BC and 6F22.
        char32_t c = lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(c);
        i += length;
    }
    return points;
}

}  // namespace

// An estimate from character counts, with no font metrics: half the font size for a narrow
// character, the full size for a wide one. At font size 20, "ab" is 20 wide, as is one ideograph.
// Lines are not wrapped, and the height leaves spacingY out.
Vec2 UILabel::printedSize() const {
    const float half = static_cast<float>(fontSize) * 0.5f;
    float widest = 0, line = 0;
    int lines = 1;
    for (char32_t c : CodePoints(text_)) {
        if (c == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        line += IsWideCharacter(c) ? 2 * half : half;
    }
    widest = std::max(widest, line);
    // Only a freely resizing label may report more than its own width.
    if (overflow != Overflow::ResizeFreely) widest = std::min(widest, static_cast<float>(width));
    return {widest, static_cast<float>(lines * fontSize)};
}

void UILabel::ReadFields(const Fields& f) {
    UIWidget::ReadFields(f);
    text_ = f.GetString("text");
    if (f.Has("font")) font = UIFont::Get(f.GetString("font"));
    fontSize = f.GetInt("fontSize", fontSize);
    spacingY = f.GetInt("spacingY", spacingY);
    effectDistance = f.GetVec2("effectDistance", effectDistance);
    applyGradient = f.GetBool("applyGradient", applyGradient);
    // The three style names below fall back to fixed defaults when missing or unknown, unlike
    // fontSize or spacingY, which keep their present values.
    const std::string_view effect = f.GetText("effectStyle", "None");
    effectStyle = effect == "Shadow"     ? Effect::Shadow
                  : effect == "Outline"  ? Effect::Outline
                  : effect == "Outline8" ? Effect::Outline8
                                         : Effect::None;
    const std::string_view a = f.GetText("alignment", "Automatic");
    alignment = a == "Left"        ? Alignment::Left
                : a == "Center"    ? Alignment::Center
                : a == "Right"     ? Alignment::Right
                : a == "Justified" ? Alignment::Justified
                                   : Alignment::Automatic;
    const std::string_view o = f.GetText("overflow", "ShrinkContent");
    overflow = o == "ClampContent" ? Overflow::ClampContent
               : o == "ResizeFreely" ? Overflow::ResizeFreely
               : o == "ResizeHeight" ? Overflow::ResizeHeight
                                     : Overflow::ShrinkContent;
}

std::shared_ptr<UIFont> UIFont::Get(const std::string& name) {
    static std::map<std::string, std::shared_ptr<UIFont>> fonts;
    // The first request for a name makes the font and the map keeps it from then on, so equal
    // names share one object.
    auto& font = fonts[name];
    if (!font) font = std::make_shared<UIFont>(UIFont{name});
    return font;
}

UIAtlas::UIAtlas(std::string name, std::vector<std::string> spriteNames)
    : name_(std::move(name)), sprites_(spriteNames.begin(), spriteNames.end()) {}

// Reads one sprite name per line, dropping blank lines and the carriage return of Windows line
// ends. Each successful call builds a new atlas object, so loading the same path twice gives two
// different pointers. A missing asset is logged and gives null.
std::shared_ptr<UIAtlas> UIAtlas::Load(const std::string& path) {
    auto text = Engine::Current().resources().Load<TextAsset>(path);
    if (!text) {
        Log::Error("UI atlas '" + path + "' not found");
        return nullptr;
    }
    std::vector<std::string> names;
    std::istringstream in(text->text());
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) names.push_back(line);
    }
    return std::make_shared<UIAtlas>(text->name(), std::move(names));
}

void UISprite::ReadFields(const Fields& f) {
    UIWidget::ReadFields(f);
    // A failed load passes null on, which takes the previous atlas away. Going through SetAtlas
    // also wakes animations that wait for frames.
    if (f.Has("atlas")) SetAtlas(UIAtlas::Load(f.GetString("atlas")));
    spriteName = f.GetString("spriteName");
    const std::string_view t = f.GetText("spriteType", "Simple");
    type = t == "Sliced" ? Type::Sliced : t == "Tiled" ? Type::Tiled : t == "Filled" ? Type::Filled : Type::Simple;
    fillAmount = f.GetFloat("fillAmount", 1);
}

void UISprite::SetAtlas(std::shared_ptr<UIAtlas> atlas) {
    // Compares pointers, not contents: a second atlas with the same names counts as a change.
    if (atlas == atlas_) return;
    atlas_ = std::move(atlas);
    WakeAnimationsWithoutFrames();
}

void UISprite::Awake() { WakeAnimationsWithoutFrames(); }

void UISprite::WakeAnimationsWithoutFrames() {
    // The counter spares the scan of components in the usual case. It covers all objects, so a
    // positive count does not mean that an animation waits on this one. A sprite without an owner
    // has no components to search.
    if (!UISpriteAnimation::FramesWait::anyWaiting() || !owner()) return;
    for (const auto& component : gameObject().components())
        if (auto* animation = detail::AsKind<UISpriteAnimation>(component.get())) animation->LookForFramesAgain();
}

namespace {
// Read by every sprite that comes alive or changes its atlas; changed only
// as an animation begins or ends a rest, on whichever thread runs its engine.
std::atomic<int> g_animationsWaitingForFrames{0};
}  // namespace

bool UISpriteAnimation::FramesWait::anyWaiting() {
    // Relaxed order is enough, as the counter passes no other data between threads.
    return g_animationsWaitingForFrames.load(std::memory_order_relaxed) > 0;
}

void UISpriteAnimation::FramesWait::Begin() {
    // Counts an animation once, however often it begins to wait.
    if (waiting_) return;
    waiting_ = true;
    g_animationsWaitingForFrames.fetch_add(1, std::memory_order_relaxed);
}

// Lowers the counter without looking at waiting_, so it must be called only for a wait that Begin
// has counted; otherwise the count drifts from the number of waiting animations.
bool UISpriteAnimation::FramesWait::Ended() {
    waiting_ = false;
    g_animationsWaitingForFrames.fetch_sub(1, std::memory_order_relaxed);
    return true;
}

// Called every frame: the kept sprite and frames are checked inline, and
// only a change goes to the calls that look them up again.
[[gnu::always_inline]] inline UISprite* UISpriteAnimation::Sprite() {
    // Components are only ever added after the others, so the first live
    // sprite stays the first until it is destroyed. A copy of this
    // component holds the original's sprite until it looks for its own.
    UISprite* sprite = sprite_.get();
    if (sprite && &sprite->gameObject() == &gameObject() && !sprite->IsDestroyRequested()) [[likely]]
        return sprite;
    return FindSprite();
}

UISprite* UISpriteAnimation::FindSprite() {
    UISprite* found = gameObject().GetComponent<UISprite>();
    // A null result is stored too, but Sprite does not accept it, so an object without a sprite is
    // searched again at the next call.
    sprite_ = found;
    return found;
}

// The kept list holds as long as the sprite's atlas is the one it was built from. No sprite counts
// as a null atlas, and framesFound_ tells that known empty result from a list never looked for.
[[gnu::always_inline]] inline const std::vector<std::string>& UISpriteAnimation::Frames(const UISprite* sprite) {
    if (framesFound_ && (sprite ? sprite->atlas().get() : nullptr) == framesAtlas_.get()) [[likely]]
        return frames_;
    return FindFrames(sprite);
}

const std::vector<std::string>& UISpriteAnimation::FindFrames(const UISprite* sprite) {
    frames_.clear();
    framesAtlas_ = sprite ? sprite->atlas() : nullptr;
    framesFound_ = true;
    // Keeps the names that start with the prefix, in the atlas's order. An empty prefix takes
    // every name, and a name shorter than the prefix does not match.
    if (framesAtlas_)
        for (const std::string& name : framesAtlas_->spriteNames())
            if (name.compare(0, namePrefix_.size(), namePrefix_) == 0) frames_.push_back(name);
    return frames_;
}

void UISpriteAnimation::Show(UISprite* sprite, const std::vector<std::string>& frames) {
    // After a change to an atlas with fewer frames the index may lie past the end; the sprite then
    // keeps its name until the index is back in range.
    if (sprite && frame_ < static_cast<int>(frames.size())) sprite->spriteName = frames[static_cast<size_t>(frame_)];
}

void UISpriteAnimation::ResetToBeginning() {
    frame_ = 0;
    elapsed_ = 0;
    UISprite* sprite = Sprite();
    // Shows the first frame at once, whether or not the animation is playing.
    Show(sprite, Frames(sprite));
}

void UISpriteAnimation::Update() {
    if (!playing_) {
        SetUpdating(false);  // until the next Play
        return;
    }
    // Holds the current frame, and keeps the division below from a zero rate.
    if (framesPerSecond <= 0) return;
    UISprite* sprite = Sprite();
    const std::vector<std::string>& frames = Frames(sprite);
    // Leaves before time is added, so the wait for frames does not turn into a jump once they
    // arrive.
    if (frames.empty()) return RestWithoutFrames(sprite);
    elapsed_ += Engine::Current().deltaTime();
    const float frameTime = 1.0f / static_cast<float>(framesPerSecond);
    // One long engine frame may pass several animation frames: at 10 a second, 0.25 seconds
    // advance two and carry about 0.05 over.
    while (elapsed_ >= frameTime) {
        elapsed_ -= frameTime;
        if (frame_ + 1 < static_cast<int>(frames.size())) {
            ++frame_;
        } else if (loop) {
            frame_ = 0;
        } else {
            // Without looping the last frame stays shown, and the next Update switches further
            // updates off.
            playing_ = false;
            break;
        }
    }
    Show(sprite, frames);
}

void UISpriteAnimation::RestWithoutFrames(const UISprite* sprite) {
    // A second sprite would take over once the first is destroyed, which
    // nothing here hears of: with one the animation keeps looking.
    for (const auto& component : gameObject().components())
        if (component.get() != sprite && !component->IsDestroyRequested() &&
            detail::AsKind<UISprite>(component.get()))
            return;
    // Counted before updates stop: with the counter at zero, a sprite would skip its search and
    // not wake this animation.
    waitForFrames_.Begin();
    SetUpdating(false);
}

void UISpriteAnimation::ReadFields(const Fields& f) {
    SetNamePrefix(f.GetString("namePrefix"));
    // The fraction is cut off: 12.5 becomes 12, and 0.5 becomes 0, which holds the animation
    // still.
    framesPerSecond = static_cast<int>(f.GetFloat("framesPerSecond", 30));
    loop = f.GetBool("loop", true);
    playing_ = f.GetBool("playAutomatically", false);
}

void UITexture::ReadFields(const Fields& f) {
    UIWidget::ReadFields(f);
    if (f.Has("texture")) {
        mainTexture = Engine::Current().resources().Load<Texture>(f.GetString("texture"));
        // A failed load leaves the texture null, while a layout that names none keeps the present
        // one.
        if (!mainTexture) Log::Error("UI texture '" + f.GetString("texture") + "' not found");
    }
}

// --- root, anchors, tooltip --------------------------------------------------

int UIRoot::activeHeight() const {
    const Screen& screen = Engine::Current().screen();
    // Without width fitting, or with a size that cannot be divided by, the manual height stands as
    // it is.
    if (!fitWidth || screen.width() <= 0 || screen.height() <= 0 || manualHeight <= 0) return manualHeight;
    const float aspect = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
    const float manualAspect = static_cast<float>(manualWidth) / static_cast<float>(manualHeight);
    // With both fits on, the manual area of 1280 by 720 stays wholly visible: a 2560 by 1080
    // screen is wider and keeps 720, while 1024 by 768 is narrower and gets 960. With the width
    // fit alone, the first screen would get 540.
    if (fitHeight && aspect >= manualAspect) return manualHeight;
    return static_cast<int>(std::lround(static_cast<float>(manualWidth) / aspect));
}

// UI units per screen pixel: an active height of 720 on 1080 pixels gives about 0.67. A screen
// without height gives 1.
float UIRoot::pixelSizeAdjustment() const {
    int h = Engine::Current().screen().height();
    return h > 0 ? static_cast<float>(activeHeight()) / static_cast<float>(h) : 1;
}

std::vector<UIRoot*> UIRoot::list() { return Engine::Current().FindObjectsOfType<UIRoot>(); }

// The screen's centre becomes the origin. On 1920 by 1080 with an active height of 720, the point
// (1920, 1080) gives (640, 360).
Vec3 UICamera::ScreenToWorldPoint(Vec2 screenPoint) {
    const auto roots = UIRoot::list();
    const float scale = roots.empty() ? 1 : roots.front()->pixelSizeAdjustment();
    const Screen& screen = Engine::Current().screen();
    return {(screenPoint.x - static_cast<float>(screen.width()) / 2) * scale,
            (screenPoint.y - static_cast<float>(screen.height()) / 2) * scale, 0};
}

Vec2 UICamera::WorldToScreenPoint(Vec3 worldPoint) {
    const auto roots = UIRoot::list();
    const float scale = roots.empty() ? 1 : roots.front()->pixelSizeAdjustment();
    const Screen& screen = Engine::Current().screen();
    // The inverse of ScreenToWorldPoint has to divide, so a scale of zero or less is replaced by
    // 1.
    const float unitsPerPixel = scale > 0 ? scale : 1;
    return {worldPoint.x / unitsPerPixel + static_cast<float>(screen.width()) / 2,
            worldPoint.y / unitsPerPixel + static_cast<float>(screen.height()) / 2};
}

void UIRoot::ReadFields(const Fields& f) {
    manualHeight = f.GetInt("manualHeight", manualHeight);
    manualWidth = f.GetInt("manualWidth", manualWidth);
    fitWidth = f.GetBool("fitWidth", fitWidth);
    fitHeight = f.GetBool("fitHeight", fitHeight);
}

std::vector<UICamera*> UICamera::list() { return Engine::Current().FindObjectsOfType<UICamera>(); }

namespace {
float g_uiSoundVolume = 1;
}

float UISoundVolume() { return g_uiSoundVolume; }
// Values outside 0 to 1 are brought to the nearer end, so 1.5 is stored as 1.
void SetUISoundVolume(float volume) { g_uiSoundVolume = std::clamp(volume, 0.0f, 1.0f); }

void UIAnchor::Reposition() {
    auto roots = UIRoot::list();
    float scale = roots.empty() ? 1 : roots.front()->pixelSizeAdjustment();
    Screen& screen = Engine::Current().screen();
    Vec2 size{static_cast<float>(screen.width()) * scale, static_cast<float>(screen.height()) * scale};
    Vec2 po = PivotOffset(side);
    // Measured from the screen's centre, with pixel offsets scaled to UI units. For TopRight on
    // 1920 by 1080 with an active height of 720, an offset of (-30, -30) gives (620, 340).
    Vec2 p{(po.x - 0.5f + relativeOffset.x) * size.x + pixelOffset.x * scale,
           (po.y - 0.5f + relativeOffset.y) * size.y + pixelOffset.y * scale};
    Vec3 local = gameObject().localPosition();
    // Sets the local position, so the result matches the screen when the parent sits at its
    // centre. The depth z is kept.
    gameObject().SetLocalPosition({p.x, p.y, local.z});
}

void UIAnchor::ReadFields(const Fields& f) {
    side = ParsePivot(f.GetText("side"), side);
    relativeOffset = f.GetVec2("relativeOffset");
    pixelOffset = f.GetVec2("pixelOffset");
    runOnlyOnce = f.GetBool("runOnlyOnce", true);
}

void UITooltip::Show(const std::string& text) {
    text_ = text;
    // An empty text hides the tooltip, as Hide does.
    visible_ = !text.empty();
    if (auto* label = gameObject().GetComponentInChildren<UILabel>(true)) label->SetText(visible_ ? text : "");
}

void UITooltip::Hide() {
    // Leaves text_ as it was; only the flag and the label change.
    visible_ = false;
    if (auto* label = gameObject().GetComponentInChildren<UILabel>(true)) label->SetText("");
}

}  // namespace engine
