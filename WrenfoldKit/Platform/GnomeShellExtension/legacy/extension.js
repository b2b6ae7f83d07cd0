// Tells Wrenfold which app is in front: GNOME lets no other program see it. The focused window's app id and the
// running apps' ids are offered on the session bus, and every change is announced there. The form GNOME Shell 42
// to 44 load (imports, init/enable/disable); 45 and later load the module beside the other metadata.
const {GLib, Gio, Shell} = imports.gi;

const busName = 'app.wrenfold.Wrenfold.ShellExtension';
const objectPath = '/app/wrenfold/Wrenfold/ShellExtension';
const interfaceXml = `
<node>
  <interface name="app.wrenfold.Wrenfold.ShellExtension">
    <method name="FocusedApp">
      <arg type="s" direction="out" name="appId"/>
    </method>
    <method name="RunningApps">
      <arg type="as" direction="out" name="appIds"/>
    </method>
    <signal name="FocusChanged">
      <arg type="s" name="appId"/>
    </signal>
    <signal name="RunningAppsChanged">
      <arg type="as" name="appIds"/>
    </signal>
  </interface>
</node>`;

class WrenfoldExtension {
    enable() {
        this._tracker = Shell.WindowTracker.get_default();
        this._apps = Shell.AppSystem.get_default();
        this._object = Gio.DBusExportedObject.wrapJSObject(interfaceXml, this);
        this._object.export(Gio.DBus.session, objectPath);
        this._nameId = Gio.bus_own_name_on_connection(Gio.DBus.session, busName, Gio.BusNameOwnerFlags.NONE,
            null, null);
        this._focusId = global.display.connect('notify::focus-window', () =>
            this._object.emit_signal('FocusChanged', new GLib.Variant('(s)', [this.FocusedApp()])));
        this._stateId = this._apps.connect('app-state-changed', () =>
            this._object.emit_signal('RunningAppsChanged', new GLib.Variant('(as)', [this.RunningApps()])));
    }

    disable() {
        global.display.disconnect(this._focusId);
        this._apps.disconnect(this._stateId);
        Gio.bus_unown_name(this._nameId);
        this._object.unexport();
        this._object = null;
        this._tracker = null;
        this._apps = null;
    }

    // The desktop entry id ("org.gnome.Evince.desktop"); a window GNOME matched to no entry gives its own id.
    FocusedApp() {
        const window = global.display.focus_window;
        if (!window)
            return '';
        const app = this._tracker.get_window_app(window);
        const id = app ? app.get_id() : null;
        if (id && !id.startsWith('window:'))
            return id;
        return window.get_gtk_application_id() || window.get_wm_class() || '';
    }

    RunningApps() {
        return this._apps.get_running().map(app => app.get_id()).filter(id => id && !id.startsWith('window:'));
    }
}

function init() {
    return new WrenfoldExtension();
}
