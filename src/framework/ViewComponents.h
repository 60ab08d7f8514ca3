#pragma once

namespace krov {

// Makes the scene changer's, sound's, popups' and timer's components known to layouts.
void RegisterViewComponents();

}  // namespace krov
