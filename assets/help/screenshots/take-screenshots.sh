#!/bin/bash
# Retakes the screenshots of the help pages. Needs a built program (BUILD, default
# /work/main/build-lead), Xvfb, xdotool, sqlcipher and ImageMagick. Not run by the build or the
# tests: run it by hand and commit the pictures it writes to assets/help/images/.
set -euo pipefail

BUILD=${BUILD:-/work/main/build-lead}
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=${OUT:-$HERE/../images}
CONVERT=/usr/bin/convert
IMPORT=/usr/bin/import
DISPLAY_NO=${DISPLAY_NO:-$((600 + RANDOM % 300))}
WORK=$(mktemp -d /tmp/brackwen-shots.XXXXXX)
XVFB_PID=
APP_PID=

cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

export DISPLAY=:$DISPLAY_NO
Xvfb "$DISPLAY" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
# shellcheck source=../../../tests/e2e/x11.sh
. "$HERE/../../../tests/e2e/x11.sh"
pid=
wait_display 10 || { echo "Xvfb did not start on $DISPLAY" >&2; exit 1; }
VERSION=$(sed -n 's/^#define BRACKWEN_VERSION "\(.*\)"$/\1/p' "$BUILD/generated/BrackwenVersion.h")

# A fresh copy of the application folder with an empty database.
make_folder() {
    local dir=$1
    mkdir -p "$dir"
    cp -a "$BUILD/app/brackwen" "$BUILD/app/libcorvane.so" "$BUILD/app/brackwen.ini" "$dir/"
    cp -a "$BUILD/app/images" "$BUILD/app/text" "$BUILD/app/help" "$dir/"
    mkdir -p "$dir/traps"
    rm -f "$dir/traps/corvane.mgr"
    "$BUILD/datacomp/corvane-newdb" "$dir"
}

# Runs SQL against the folder's database; the password is read from brackwen.ini and passed to
# sqlcipher on its standard input, never on the command line or the screen.
run_sql() {
    local dir=$1 sql=$2
    local pass
    pass=$(sed -n 's/^Password=//p' "$dir/brackwen.ini" | head -n1 | tr -d '\r')
    pass=${pass//\'/\'\'}
    printf "PRAGMA key = '%s';\nPRAGMA cipher_page_size = 4096;\n%s\n" "$pass" "$sql" | sqlcipher "$dir/traps/corvane.mgr" >/dev/null
}

start_app() {
    local dir=$1
    (cd "$dir" && exec ./brackwen >"$WORK/app.log" 2>&1) &
    APP_PID=$!
    pid=$APP_PID
}

stop_app() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
    pid=
}

# Stops the run with the screen kept for a person to look at.
fail() {
    "$IMPORT" -window root /tmp/brackwen-shots-failed.png
    echo "$* (screen kept in /tmp/brackwen-shots-failed.png)" >&2
    exit 1
}
window() { # title, seconds: the window's id, or the run stops
    wait_window "$1" "$2" || fail "window \"$1\" did not appear"
}

# Scales to at most 900 pixels wide, draws a thin frame and keeps the file small.
finish() { # source, name
    "$CONVERT" "$1" -resize '898x>' -bordercolor '#9aa88f' -border 1 -strip -colors 256 "PNG8:$OUT/$2.png"
    echo "$OUT/$2.png"
}

# A top-level window on its own.
shoot_window() { # window id, name
    "$IMPORT" -window "$1" "$WORK/raw.png"
    finish "$WORK/raw.png" "$2"
}

# A child window inside the main window: crop to what changed against the empty main window.
shoot_child() { # name
    "$IMPORT" -window root "$WORK/raw.png"
    local box
    box=$("$CONVERT" "$WORK/empty.png" "$WORK/raw.png" -compose difference -composite \
        -colorspace gray -threshold 1% -trim -format '%wx%h%X%Y' info:)
    "$CONVERT" "$WORK/raw.png" -crop "$box" +repage "$WORK/crop.png"
    finish "$WORK/crop.png" "$1"
    CHILD_BOX=$box
}

# Closes the child window last shot with the close button at the right of its title bar.
close_child() {
    local w h x y
    IFS='x+' read -r w h x y <<<"$CHILD_BOX"
    local before
    before=$(screen_sum)
    xdotool mousemove $((x + w - 12)) $((y + 11)) click 1
    xdotool mousemove 0 767
    wait_drawn "$before" 10 || fail "the child window did not close"
}

key() { xdotool key --delay 120 "$@"; }

# Presses the keys and waits for the window they open inside the main window to be drawn.
open_child() { # keys...
    local before
    before=$(screen_sum)
    xdotool key --delay 150 "$@"
    wait_drawn "$before" 15 || fail "no window opened for $*"
}

# File menu, then Down n times, then Return.
file_item() { # downs
    local downs=() i
    for ((i = 0; i < $1; i++)); do downs+=(Down); done
    open_child alt+f "${downs[@]}" Return
}

# A fresh folder with the owner's profile filled in.
profile_folder() { # dir
    make_folder "$1"
    "$BUILD/tests/e2e/e2e-addowner" "$1"
}

# Starts the program on the folder and waits for its main window (MAIN) to take the keyboard;
# keeps the empty main window for shoot_child.
start_main() { # dir
    start_app "$1"
    MAIN=$(window "Brackwen  -  $VERSION" 40)
    focus "$MAIN" || fail "the main window does not take the keyboard"
    wait_drawn "" 10 || fail "the main window was not drawn"
    "$IMPORT" -window root "$WORK/empty.png"
}


mkdir -p "$OUT"

# First use: an empty profile asks for the owner's details.
FIRST=$WORK/first
make_folder "$FIRST"
start_app "$FIRST"
window "Brackwen - $VERSION" 30 >/dev/null
wait_drawn "" 10 || fail "the profile window was not drawn"
"$IMPORT" -window root "$WORK/first.png"
"$CONVERT" "$WORK/first.png" -trim +repage "$WORK/first-trim.png"
finish "$WORK/first-trim.png" frmAddOwner
stop_app

# Everyday use: a profile and a season's records.
DIR=$WORK/app
profile_folder "$DIR"
run_sql "$DIR" "
INSERT INTO tblTraps (TrapID, TrapType, TrapBrand, TrapSize, Treatment, TreatedDate, Qty, Notes) VALUES
 ('BN-1','Foothold','Bridger','1.5','Dyed and waxed','2026-09-20 00:00:00',24,'Coil springs, double jaw'),
 ('BN-2','Body Grip','Sauvie','220','Dyed','2026-09-22 00:00:00',12,'For muskrat and mink runs'),
 ('BN-3','Foothold','Duke','3','Waxed','2026-09-25 00:00:00',8,'Coyote line on the east ridge'),
 ('BN-4','Snare','Hendry','3/32 cable','Boiled','2026-09-27 00:00:00',30,'Relaxing locks');
INSERT INTO tblCatch (CatchID, TrapType, TrapBrand, TrapSize, Location, SetType, DateSet, Bait, Animal, DatePulled, Notes) VALUES
 ('C-1','Foothold','Bridger','1.5','Cedar Creek bend','Dirt hole','2026-11-02 00:00:00','Fish oil','Red Fox','2026-11-05 00:00:00','Prime, good colour'),
 ('C-2','Body Grip','Sauvie','220','Beaver pond outlet','Run set','2026-11-03 00:00:00','None','Mink','2026-11-06 00:00:00',''),
 ('C-3','Foothold','Duke','3','East ridge trail','Flat set','2026-11-04 00:00:00','Coyote gland lure','Coyote','2026-11-09 00:00:00','Large male'),
 ('C-4','Snare','Hendry','3/32 cable','Alder swamp','Trail set','2026-11-10 00:00:00','None','Bobcat','2026-11-14 00:00:00','');
INSERT INTO tblPelts (PeltID, Animal, Grade, Buyer, Qty, Price, DateSold, Notes) VALUES
 ('P-1','Red Fox','Prime','North Star Fur Co.',6,28.5,'2026-12-05 00:00:00','Stretched and dried'),
 ('P-2','Mink','XL','North Star Fur Co.',9,14.0,'2026-12-05 00:00:00',''),
 ('P-3','Coyote','Select','Ridge Line Auction',4,42.75,'2026-12-12 00:00:00','Western cased');
INSERT INTO tblAddress (AddressID, FName, LName, Address, City, State, Zip, HPhone, WPhone, CPhone, Email, FullName, AddDate, ModDate) VALUES
 ('A-1','Gus','Halvorsen','210 Depot Street','Tower','MN','55790','218-555-0141','','218-555-0177','gus@northstar.example','Gus Halvorsen','2026-10-01 09:15:00','2026-10-01 09:15:00'),
 ('A-2','Ruth','Okafor','7 Mill Lane','Orr','MN','55771','','218-555-0102','','ruth@ridgeline.example','Ruth Okafor','2026-10-12 14:40:00','2026-10-12 14:40:00');
"

start_main "$DIR"
shoot_window "$MAIN" frmMain

file_item 0; shoot_child frmTrap; close_child
open_child alt+f Down Right Return; shoot_child frmCatch; close_child
open_child alt+f Down Right Down Return; shoot_child frmEditCatch; close_child
file_item 2; shoot_child frmPelts; close_child
file_item 3; shoot_child frmAddressBook; close_child

open_child alt+u Return; shoot_child frmEditOwner; close_child

key alt+h Down Return
ABOUT=$(window 'Brackwen' 10)
wait_drawn "" 10 || fail "the About window was not drawn"
shoot_window "$ABOUT" frmAbout
key Escape
wait_gone 'Brackwen' 10 || fail "the About window did not close"
focus "$MAIN" || fail "the main window does not take the keyboard back"

key alt+h Return
HELP=$(window 'Brackwen Help' 15)
wait_drawn "" 10 || fail "the help window was not drawn"
shoot_window "$HELP" HelpViewer
xdotool windowclose "$HELP"
wait_gone 'Brackwen Help' 10 || fail "the help window did not close"

# Without a window manager the focus does not come back on its own: open the menu with the mouse
# (the main window fills the screen from its top left corner).
xdotool mousemove 127 8 click 1
open_child Down Down Return
shoot_child ReportPreview; close_child

stop_app

# Season statistics: two seasons of catches and fur sales, with pelts still on hand.
STATS=$WORK/stats
profile_folder "$STATS"
run_sql "$STATS" "
INSERT INTO tblTraps (TrapID, TrapType, TrapBrand, TrapSize, Treatment, TreatedDate, Qty, Notes) VALUES
 ('ML-1','Body Grip','Sauvie','330','Dyed','2025-09-18 00:00:00',10,'Beaver'),
 ('ML-2','Body Grip','Sauvie','110','Dyed','2025-09-18 00:00:00',36,'Muskrat runs'),
 ('ML-3','Foothold','Bridger','1.5','Dyed and waxed','2025-09-20 00:00:00',30,''),
 ('ML-4','Foothold','Duke','3','Waxed','2025-09-20 00:00:00',12,''),
 ('ML-5','Dog Proof','Duke','DP','','2025-09-21 00:00:00',12,'Raccoon');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40),
plan(yr, code, animal, cnt, traptype, brand, size, loc1, loc2, set1, set2, bait1, bait2, first, span) AS (VALUES
 (2024,'BV','Beaver',9,'Body Grip','Sauvie','330','Kettle River dam','Beaver pond outlet','Channel set','Castor mound','Castor lure','Aspen sticks','11-01',120),
 (2024,'MR','Muskrat',28,'Body Grip','Sauvie','110','Cattail marsh','Beaver pond outlet','Run set','Pocket set','None','Apple','11-01',110),
 (2024,'MK','Mink',6,'Body Grip','Sauvie','110','Cedar Creek bend','Kettle River dam','Pocket set','Blind set','Fish','None','11-01',60),
 (2024,'RC','Raccoon',17,'Dog Proof','Duke','DP','Corn field edge','Cedar Creek bend','Dirt hole','Cubby','Sardines','Marshmallows','10-25',70),
 (2024,'RF','Red Fox',8,'Foothold','Bridger','1.5','Hayfield fence line','Gravel pit road','Dirt hole','Flat set','Fox lure','Fish oil','11-01',90),
 (2024,'CY','Coyote',10,'Foothold','Duke','3','East ridge trail','Gravel pit road','Dirt hole','Flat set','Coyote gland lure','Beaver meat','11-05',100),
 (2025,'BV','Beaver',12,'Body Grip','Sauvie','330','Kettle River dam','Beaver pond outlet','Channel set','Castor mound','Castor lure','Aspen sticks','11-01',120),
 (2025,'MR','Muskrat',34,'Body Grip','Sauvie','110','Cattail marsh','Beaver pond outlet','Run set','Pocket set','None','Apple','11-01',110),
 (2025,'MK','Mink',9,'Body Grip','Sauvie','110','Cedar Creek bend','Kettle River dam','Pocket set','Blind set','Fish','None','11-01',60),
 (2025,'RC','Raccoon',14,'Dog Proof','Duke','DP','Corn field edge','Cedar Creek bend','Dirt hole','Cubby','Sardines','Marshmallows','10-25',70),
 (2025,'RF','Red Fox',11,'Foothold','Bridger','1.5','Hayfield fence line','Gravel pit road','Dirt hole','Flat set','Fox lure','Fish oil','11-01',90),
 (2025,'CY','Coyote',7,'Foothold','Duke','3','East ridge trail','Gravel pit road','Dirt hole','Flat set','Coyote gland lure','Beaver meat','11-05',100)),
catch(yr, code, animal, i, traptype, brand, size, location, settype, bait, dateset) AS (
 SELECT yr, code, animal, i, traptype, brand, size,
        CASE WHEN i % 3 = 0 THEN loc2 ELSE loc1 END, CASE WHEN i % 2 = 0 THEN set2 ELSE set1 END,
        CASE WHEN i % 4 = 0 THEN bait2 ELSE bait1 END,
        datetime(printf('%d-%s', yr, first), printf('+%d days', (i * 37) % span))
 FROM plan JOIN n ON n.i <= plan.cnt)
INSERT INTO tblCatch (CatchID, TrapType, TrapBrand, TrapSize, Location, SetType, DateSet, Bait, Animal, DatePulled, Notes)
SELECT printf('%02d%s%02d', yr % 100, code, i), traptype, brand, size, location, settype, dateset, bait, animal,
       datetime(dateset, printf('+%d days', 1 + (i * 5) % 4)), ''
FROM catch;
INSERT INTO tblPelts (PeltID, Animal, Grade, Buyer, Qty, Price, DateSold, Notes) VALUES
 ('24S01','Muskrat','Large','North Star Fur Co.',20,98.0,'2025-01-18 00:00:00',''),
 ('24S02','Raccoon','Large','North Star Fur Co.',15,105.0,'2025-01-18 00:00:00',''),
 ('24S03','Mink','Male','Ridge Line Auction',5,57.5,'2025-02-15 00:00:00',''),
 ('24S04','Red Fox','Prime','Ridge Line Auction',7,189.0,'2025-02-15 00:00:00','Cased, fur out'),
 ('24S05','Coyote','Select','Ridge Line Auction',9,369.0,'2025-02-15 00:00:00',''),
 ('24S06','Beaver','XL','North Star Fur Co.',7,161.0,'2025-03-08 00:00:00','Open skinned, round'),
 ('24S07','Muskrat','Medium','Ridge Line Auction',6,22.8,'2025-03-22 00:00:00',''),
 ('25S01','Muskrat','Large','North Star Fur Co.',18,97.2,'2026-01-17 00:00:00',''),
 ('25S02','Raccoon','Large','North Star Fur Co.',10,68.0,'2026-01-17 00:00:00',''),
 ('25S03','Mink','Male','Ridge Line Auction',6,76.5,'2026-02-14 00:00:00',''),
 ('25S04','Red Fox','Prime','Ridge Line Auction',8,232.0,'2026-02-14 00:00:00','Cased, fur out'),
 ('25S05','Coyote','Select','Ridge Line Auction',5,237.5,'2026-02-14 00:00:00',''),
 ('25S06','Beaver','XL','North Star Fur Co.',8,196.0,'2026-03-07 00:00:00','Open skinned, round'),
 ('25S07','Muskrat','Medium','Ridge Line Auction',6,24.6,'2026-03-21 00:00:00','');
"

start_main "$STATS"

# Utilities, Season Statistics: it opens on the newest season with records.
open_child alt+u Down Down Down Return; shoot_child frmSeasonStats; close_child
# Reports, Season Summary: the same season's report in its preview.
open_child alt+r Down Down Down Down Return; shoot_child SeasonSummary; close_child

stop_app
