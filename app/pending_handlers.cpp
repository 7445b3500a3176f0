// Handlers whose behaviour is still being built. Each block disappears when the
// file that owns the behaviour defines them; this file must be gone by release.
#include "app/form1.h"

using platform::MouseButton;

