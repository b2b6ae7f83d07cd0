// A bare Wayland window with the app id given as its argument, for the Wayland desktop test: one white buffer
// on an xdg toplevel, kept until the process is ended.

#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <wayland-client.h>

#include "xdg-shell-client-protocol.h"

// These stay null until globalAdded binds them, which is how main tells that the compositor lacks
// one.
static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct xdg_wm_base* wmBase;
// Set by the first configure event; main attaches no buffer before that.
static int configured;

static void globalAdded(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)data;
    (void)version;
    // Globals are matched by interface name and bound at version 1, the lowest, so whatever
    // version the compositor offers will do.
    if (strcmp(interface, wl_compositor_interface.name) == 0)
        compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 1);
    else if (strcmp(interface, wl_shm_interface.name) == 0)
        shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    else if (strcmp(interface, xdg_wm_base_interface.name) == 0)
        wmBase = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
}

// Does nothing, but the listener needs the entry: libwayland would call a null pointer when a
// global goes away.
static void globalRemoved(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registryListener = {globalAdded, globalRemoved};

// A client that leaves pings unanswered may be treated as hung by the compositor.
static void ping(void* data, struct xdg_wm_base* base, uint32_t serial)
{
    (void)data;
    xdg_wm_base_pong(base, serial);
}

static const struct xdg_wm_base_listener wmBaseListener = {ping};

static void surfaceConfigure(void* data, struct xdg_surface* surface, uint32_t serial)
{
    (void)data;
    // The configure must be acknowledged before the commit that carries the first buffer.
    xdg_surface_ack_configure(surface, serial);
    configured = 1;
}

static const struct xdg_surface_listener surfaceListener = {surfaceConfigure};

// Returns null when the memory cannot be created, sized or mapped.
static struct wl_buffer* whiteBuffer(int width, int height)
{
    // Four bytes per pixel: a 64 by 64 window has a stride of 256 and a size of 16384 bytes.
    const int stride = width * 4;
    const int size = stride * height;
    const int fd = memfd_create("wren-window", MFD_CLOEXEC);
    // A new memfd is empty, and writing to a mapping beyond its end would raise SIGBUS.
    if (fd < 0 || ftruncate(fd, size) != 0)
        return NULL;
    void* pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED)
        return NULL;
    memset(pixels, 0xff, size);
    munmap(pixels, size);
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    struct wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive, and libwayland duplicated the descriptor when the
    // request was made, so both can go now.
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s APP_ID\n", argv[0]);
        return 2;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, NULL);
    // Waits until the compositor has announced its globals; without this the check below would
    // find all three null.
    wl_display_roundtrip(display);
    if (!compositor || !shm || !wmBase) {
        fprintf(stderr, "the compositor lacks wl_compositor, wl_shm or xdg_wm_base\n");
        return 1;
    }
    xdg_wm_base_add_listener(wmBase, &wmBaseListener, NULL);
    struct wl_surface* surface = wl_compositor_create_surface(compositor);
    struct xdg_surface* xdgSurface = xdg_wm_base_get_xdg_surface(wmBase, surface);
    xdg_surface_add_listener(xdgSurface, &surfaceListener, NULL);
    struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdgSurface);
    xdg_toplevel_set_app_id(toplevel, argv[1]);
    xdg_toplevel_set_title(toplevel, argv[1]);
    // This first commit must carry no buffer: it asks for the initial configure, and attaching one
    // earlier is a protocol error in xdg-shell.
    wl_surface_commit(surface);
    // A failed dispatch ends the wait too, so a lost connection does not hang here.
    while (!configured && wl_display_dispatch(display) >= 0) {
    }
    struct wl_buffer* buffer = whiteBuffer(64, 64);
    if (!buffer)
        return 1;
    // Committing the first buffer is what makes the window appear.
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_commit(surface);
    // Keeps answering pings until the connection fails.
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}
