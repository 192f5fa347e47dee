# A CUPS server of the test's own, with the CUPS-PDF queue as its default printer. Source it:
#   start_cups DIR      starts cupsd with its configuration, spool and socket in DIR, exports
#                       CUPS_SERVER, adds the queue KirafuPDF (cups-pdf) and makes it the default
#   stop_cups           stops it
# Jobs' documents stay in DIR/spool (d<job>-001: what the program sent); cups-pdf writes its PDF
# to the submitting user's ~/PDF. Needs root: the cups-pdf backend runs only as root.
# start_cups goes on only once the server answers (up to 30 s), else it fails with cupsd's logs.
# KIRAFU_TEST_CUPSD_DELAY=SECONDS starts cupsd that much later, as a slow machine would: a check
# that the wait waits for the server's answer, not for the process.
start_cups() {
    cups_dir=$1
    mkdir -p "$cups_dir"/{etc/ppd,spool,tmp,cache,state,log,run}
    chmod 755 "$cups_dir" "$cups_dir"/run
    chmod 1777 "$cups_dir"/tmp
    cat >"$cups_dir/etc/cupsd.conf" <<CONF
Listen $cups_dir/run/cups.sock
LogLevel warn
PreserveJobFiles Yes
PreserveJobHistory Yes
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
    cat >"$cups_dir/etc/cups-files.conf" <<CONF
ServerRoot $cups_dir/etc
RequestRoot $cups_dir/spool
TempDir $cups_dir/tmp
CacheDir $cups_dir/cache
StateDir $cups_dir/state
ErrorLog $cups_dir/log/error_log
AccessLog $cups_dir/log/access_log
PageLog $cups_dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
Sandboxing Relaxed
SystemGroup root
CONF
    (
        sleep "${KIRAFU_TEST_CUPSD_DELAY:-0}"
        exec /usr/sbin/cupsd -f -c "$cups_dir/etc/cupsd.conf" -s "$cups_dir/etc/cups-files.conf"
    ) >"$cups_dir/log/cupsd.out" 2>&1 &
    cups_pid=$!
    export CUPS_SERVER=$cups_dir/run/cups.sock
    # "lpstat -r" exits 0 whether the scheduler runs or not; what it says tells (in the C locale).
    local deadline=$((SECONDS + 30))
    until cups_answers || [ "$SECONDS" -ge "$deadline" ]; do
        kill -0 "$cups_pid" 2>/dev/null || break  # cupsd gave up
        sleep 0.1
    done
    if ! cups_answers; then
        echo "cupsd did not answer on $CUPS_SERVER within 30 s (lpstat -r: $(LC_ALL=C lpstat -r 2>&1))"
        for f in "$cups_dir"/log/*; do
            [ -s "$f" ] && { echo "--- $f"; cat "$f"; }
        done
        return 1
    fi
    lpadmin -p KirafuPDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    lpadmin -d KirafuPDF
}

# Whether the server at CUPS_SERVER answers a request.
cups_answers() {
    [ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ]
}

stop_cups() {
    [ -n "${cups_pid:-}" ] || return 0
    kill "$cups_pid" 2>/dev/null || true
    wait "$cups_pid" 2>/dev/null || true
    cups_pid=
}
