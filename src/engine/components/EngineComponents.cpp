/*
 * Binds type names to component classes by filling the ComponentRegistry it is handed. One
 * function makes all the entries and keeps nothing between calls, so it has to have run on a
 * registry before these names are looked up there. Each string is the name of its class, apart
 * from one that gives Renderer a second name.
 */
#include "engine/Audio.h"
#include "engine/Layout.h"
#include "engine/Physics.h"
#include "engine/anim/Animation.h"
#include "engine/render/Renderer.h"
#include "engine/render/Video.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenGroupPlayer.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/LogViewer.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Widgets.h"

namespace engine {

// The strings are written out by hand, so renaming a class does not rename its entry, and data
// that uses the old string goes on working for as long as the string stays here.
void RegisterEngineComponents(ComponentRegistry& r) {
    r.Register<AudioSource>("AudioSource");
    // UI toolkit.
    r.Register<UIRoot>("UIRoot");
    r.Register<UICamera>("UICamera");
    r.Register<UIPanel>("UIPanel");
    r.Register<UIWidget>("UIWidget");
    r.Register<UILabel>("UILabel");
    r.Register<UISprite>("UISprite");
    r.Register<UITexture>("UITexture");
    r.Register<UISpriteAnimation>("UISpriteAnimation");
    r.Register<UIAnchor>("UIAnchor");
    r.Register<UITooltip>("UITooltip");
    r.Register<LogViewer>("LogViewer");
    r.Register<BoxCollider>("BoxCollider");
    r.Register<Rigidbody2D>("Rigidbody2D");
    r.Register<UIButton>("UIButton");
    r.Register<UIToggle>("UIToggle");
    r.Register<UIInput>("UIInput");
    r.Register<UIProgressBar>("UIProgressBar");
    r.Register<UISlider>("UISlider");
    r.Register<UIGrid>("UIGrid");
    r.Register<UITable>("UITable");
    r.Register<UIScrollView>("UIScrollView");
    r.Register<UIDragScrollView>("UIDragScrollView");
    r.Register<SpringPanel>("SpringPanel");
    // Tweens.
    r.Register<TweenAlpha>("TweenAlpha");
    r.Register<TweenPosition>("TweenPosition");
    r.Register<TweenScale>("TweenScale");
    r.Register<TweenRotation>("TweenRotation");
    r.Register<TweenColor>("TweenColor");
    r.Register<TweenValue>("TweenValue");
    r.Register<TweenFill>("TweenFill");
    r.Register<TweenPathPoints>("TweenPathPoints");
    r.Register<UIPlayTween>("UIPlayTween");
    r.Register<UIFollowTarget>("UIFollowTarget");
    // Animation, particles, rendering.
    r.Register<Animator>("Animator");
    r.Register<Animation>("Animation");
    r.Register<ParticleSystem>("ParticleSystem");
    r.Register<Renderer>("Renderer");
    // A plain Renderer under a second name: both strings lead to the same class, which reads the
    // same fields either way.
    r.Register<Renderer>("MeshRenderer");
    r.Register<SpriteRenderer>("SpriteRenderer");
    r.Register<RigPartSorting>("RigPartSorting");
    r.Register<Camera>("Camera");
    r.Register<VideoPlayer>("VideoPlayer");
}

}  // namespace engine
