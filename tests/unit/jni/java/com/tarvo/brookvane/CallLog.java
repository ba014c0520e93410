package com.tarvo.brookvane;

import java.util.ArrayList;
import java.util.List;

/** What the test host classes were asked to do, in order, for the native test to read back. */
public final class CallLog {
    private static final List<String> calls = new ArrayList<>();

    private CallLog() {}

    public static synchronized void add(String call) {
        calls.add(call);
    }

    /** Every call since the last take, one per line, and forgets them. */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }
}
