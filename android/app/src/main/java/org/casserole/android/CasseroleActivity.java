package org.casserole.android;

import android.content.Context;
import android.graphics.Insets;
import android.net.ConnectivityManager;
import android.net.Network;
import android.net.NetworkCapabilities;
import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.View;
import android.view.Window;
import android.view.WindowInsets;
import android.view.WindowManager;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's own, which runs the game's native library, plus what the game asks
 * of the phone. The game's native code calls networkTransports() and surfaceSnapshot() through
 * JNI from its own thread (engine/platform/android/jni/device_android.cpp): their names, their
 * signatures and the numbers they answer with are a contract with
 * engine/platform/android/device_answers.h, which tools/check_android compares.
 */
public class CasseroleActivity extends SDLActivity {
    // The bits of networkTransports().
    static final int TRANSPORT_INTERNET = 1;
    static final int TRANSPORT_WIFI = 2;
    static final int TRANSPORT_ETHERNET = 4;
    static final int TRANSPORT_CELLULAR = 8;
    static final int TRANSPORT_OTHER = 16;

    /** The length of surfaceSnapshot()'s array. */
    static final int SNAPSHOT_LENGTH = 10;

    /** The last snapshot, made on the UI thread, read on the game's. */
    private final int[] snapshot = new int[SNAPSHOT_LENGTH];

    /**
     * SDL's libraries and then the game's, which holds SDL_main (libcasserole.so). The game opens
     * the picture and font libraries by name when it first needs them; loaded here, they are found.
     */
    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "SDL2_image", "SDL2_ttf", "casserole"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        Window window = getWindow();
        // The screen stays on while the game is in front: the flag goes with the game's window.
        window.addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            // The game draws beside a cut-out too; surfaceSnapshot() tells it where not to put
            // anything that matters.
            WindowManager.LayoutParams attributes = window.getAttributes();
            attributes.layoutInDisplayCutoutMode =
                    WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            window.setAttributes(attributes);
        }
        final View root = window.getDecorView();
        root.setOnApplyWindowInsetsListener((view, insets) -> {
            remember(view, insets);
            return view.onApplyWindowInsets(insets);
        });
        if (mSurface != null) {
            mSurface.addOnLayoutChangeListener((view, left, top, right, bottom, oldLeft, oldTop,
                    oldRight, oldBottom) -> {
                WindowInsets insets = root.getRootWindowInsets();
                if (insets != null) {
                    remember(root, insets);
                }
            });
        }
    }

    /**
     * What the connectivity service says of the network the phone uses now, as TRANSPORT_ bits;
     * 0 for none.
     */
    public int networkTransports() {
        ConnectivityManager connectivity =
                (ConnectivityManager) getSystemService(Context.CONNECTIVITY_SERVICE);
        if (connectivity == null) {
            return 0;
        }
        Network active = connectivity.getActiveNetwork();
        NetworkCapabilities capabilities =
                active == null ? null : connectivity.getNetworkCapabilities(active);
        if (capabilities == null) {
            return 0;
        }
        int bits = 0;
        if (capabilities.hasCapability(NetworkCapabilities.NET_CAPABILITY_INTERNET)) {
            bits |= TRANSPORT_INTERNET;
        }
        if (capabilities.hasTransport(NetworkCapabilities.TRANSPORT_WIFI)) {
            bits |= TRANSPORT_WIFI;
        }
        if (capabilities.hasTransport(NetworkCapabilities.TRANSPORT_ETHERNET)) {
            bits |= TRANSPORT_ETHERNET;
        }
        if (capabilities.hasTransport(NetworkCapabilities.TRANSPORT_CELLULAR)) {
            bits |= TRANSPORT_CELLULAR;
        }
        if ((bits & ~TRANSPORT_INTERNET) == 0) {
            bits |= TRANSPORT_OTHER;
        }
        return bits;
    }

    /**
     * Where the game's surface lies in the window and what the system keeps of the window, in
     * the window's pixels: window width and height; surface x, y, width and height; kept left,
     * top, right and bottom (the bars while they show, and the cut-outs).
     */
    public int[] surfaceSnapshot() {
        synchronized (snapshot) {
            return snapshot.clone();
        }
    }

    private void remember(View root, WindowInsets insets) {
        int left;
        int top;
        int right;
        int bottom;
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.R) {
            Insets kept = insets.getInsets(
                    WindowInsets.Type.systemBars() | WindowInsets.Type.displayCutout());
            left = kept.left;
            top = kept.top;
            right = kept.right;
            bottom = kept.bottom;
        } else {
            left = insets.getSystemWindowInsetLeft();
            top = insets.getSystemWindowInsetTop();
            right = insets.getSystemWindowInsetRight();
            bottom = insets.getSystemWindowInsetBottom();
            if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
                DisplayCutout cutout = insets.getDisplayCutout();
                if (cutout != null) {
                    left = Math.max(left, cutout.getSafeInsetLeft());
                    top = Math.max(top, cutout.getSafeInsetTop());
                    right = Math.max(right, cutout.getSafeInsetRight());
                    bottom = Math.max(bottom, cutout.getSafeInsetBottom());
                }
            }
        }
        View surface = mSurface != null ? mSurface : root;
        int[] at = new int[2];
        surface.getLocationInWindow(at);
        synchronized (snapshot) {
            snapshot[0] = root.getWidth();
            snapshot[1] = root.getHeight();
            snapshot[2] = at[0];
            snapshot[3] = at[1];
            snapshot[4] = surface.getWidth();
            snapshot[5] = surface.getHeight();
            snapshot[6] = left;
            snapshot[7] = top;
            snapshot[8] = right;
            snapshot[9] = bottom;
        }
    }
}
