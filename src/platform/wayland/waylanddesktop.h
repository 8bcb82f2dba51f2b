#pragma once

class Desktop;

// The desktop on Wayland, where Qt runs as a Wayland client.
Desktop *createWaylandDesktop();
