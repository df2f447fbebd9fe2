#!/usr/bin/env python3
"""scripts/balance on tiny input: the report made from canned sim reports (one persona meeting
every target, one missing region 1 and with a broken run) has its sections and marks each target
PASS or FAIL as the runs say, and exits 1; and two real sim runs of a minute each (the binary given
as the first argument) make a page with every section, the sims' own JSON read as they write it.

  tests/scripts/BalanceReportTest.py BRUMALO_BINARY
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "balance")
BINARY = None

SECTIONS = ["Targets", "Milestones", "Cash and level over time, median seed", "Longest waits", "Income by source",
            "What panels, boosters, the VIP and ads gave", "Uncollected cash"]


def canned(seed, persona, region1, whole, wait=300.0):
    """A sim report as `brumalo sim --report` writes it, cut to a few purchases."""
    milestones = [{"time": 27.0, "what": "first point", "calendar": 27.0}]
    if region1 is not None:
        milestones.append({"time": region1, "what": "region 1", "calendar": region1})
    if whole is not None:
        milestones.append({"time": whole, "what": "whole inn", "calendar": whole + 3300})
    end = whole or 8 * 3600
    return {
        "seed": seed, "ended": "the whole inn is built" if whole else "480 game minutes played", "gameSeconds": end,
        "persona": persona, "sittings": 2, "breakSeconds": 3300.0,
        "panels": {"levelUps": 3, "looks": 8, "boosters": 2, "vips": 1, "adsRefused": 0},
        "income": {"check-in": 1000 + seed, "tips": 500, "level-up panel": 300, "boosters": 0, "VIP": 120},
        "incomeTotal": 1920 + seed, "spent": 1500, "levelRewards": 300, "boostersBought": 100,
        "uncollected": {"floor": 20, "tips": 2, "piles": 15}, "innLevel": 4,
        "purchases": [{"time": 27.0, "id": "room_1_1", "lv": 1, "price": 50, "cashAfter": 0},
                      {"time": 27.0 + wait, "id": "room_1_2", "lv": 1, "price": 80, "cashAfter": 3}],
        "milestones": milestones,
        "samples": [{"time": 60.0 * i, "cash": 10 * i, "sakura": i, "level": 1 + i // 3, "guests": 3, "uncollected": 5 * i}
                    for i in range(6)],
        "longestWait": {"seconds": wait, "before": "room_1_2 lv 1"},
        "autopilot": {"errands": 40, "gaveUp": 0, "forStaff": 2},
        "ads": {"watched": 1, "rewardedWatched": 0, "closedEarly": 0, "rewardsGranted": {"levelup": 1}, "revenueUSD": 0.013},
    }


def run(*args):
    return subprocess.run([sys.executable, SCRIPT] + list(args), capture_output=True, text=True)


class BalanceReport(unittest.TestCase):
    def test_canned_reports_make_a_page_with_every_section_and_the_targets_marked(self):
        with tempfile.TemporaryDirectory() as temp:
            runs = os.path.join(temp, "runs")
            os.makedirs(runs)
            for seed in (1, 2):
                with open(os.path.join(runs, "good-%d.json" % seed), "w") as f:
                    json.dump(canned(seed, "good", 16 * 60 + seed, 3 * 3600 + 900), f)
            # "slow": seed 1 misses region 1 (too late), never builds the whole inn and broke a rule; seed 2 left no report.
            broken = canned(1, "slow", 40 * 60, None, wait=25 * 60)
            broken["ended"] = "invariant broken at 2186.62 s: guest CustomerManager/Guest is stuck"
            with open(os.path.join(runs, "slow-1.json"), "w") as f:
                json.dump(broken, f)
            page_file = os.path.join(temp, "balance.html")
            result = run("--from", runs, "--seeds", "2", "--personas", "good,slow", "--html", page_file)
            self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
            with open(page_file) as f:
                page = f.read()
            self.assertTrue(page.startswith("<!DOCTYPE html>"))
            for section in SECTIONS:
                self.assertIn(">%s</h" % section, page)
            self.assertIn('id="good"', page)
            self.assertIn('id="slow"', page)
            self.assertEqual(page.count("<svg"), 2 + 3, "a chart per persona and a box plot per milestone")

            # The targets table: one row per persona, a mark per target.
            rows = re.findall(r"<tr><td><a href=\"#(\w+)\">.*?</tr>", page)
            self.assertEqual(rows, ["good", "slow"])
            good = re.search(r'<tr><td><a href="#good">.*?</tr>', page).group(0)
            slow = re.search(r'<tr><td><a href="#slow">.*?</tr>', page).group(0)
            self.assertEqual(re.findall(r'class="(pass|fail)"', good), ["pass"] * 5)
            self.assertEqual(re.findall(r'class="(pass|fail)"', slow), ["pass", "fail", "fail", "fail", "fail"])
            self.assertIn("seed 1 late", slow)
            self.assertIn("seed 1 not reached", slow)
            self.assertIn("broke: seeds 1, 2", slow, "the run that broke a rule and the one that left no report")
            # Sittings: the whole inn from the first start, breaks included (3:15:00 + 55:00).
            self.assertIn("4:10:00", page)

            # The one-screen summary: a line per persona with its medians and verdicts.
            lines = result.stdout.splitlines()
            good_line = next(l for l in lines if l.startswith("good "))
            self.assertIn("3:15:00", good_line)
            self.assertIn("first point ok, region 1 ok, whole inn ok, waits ok", good_line)
            slow_line = next(l for l in lines if l.startswith("slow "))
            self.assertIn("region 1 FAIL (0/1 met)", slow_line)
            self.assertIn("waits FAIL (0/1 met)", slow_line)
            self.assertIn("BROKEN seeds 1, 2", slow_line)
            self.assertIn("a target is missed or a run broke", result.stdout)
            self.assertLess(len(lines), 25, "one screen")

    def test_two_real_runs_of_a_minute_make_the_page(self):
        if not BINARY:
            self.skipTest("no brumalo binary given")
        with tempfile.TemporaryDirectory() as temp:
            page_file = os.path.join(temp, "balance.html")
            result = run("--brumalo", BINARY, "--seeds", "2", "--personas", "plain", "--minutes", "1", "--jobs", "2",
                         "--out", os.path.join(temp, "runs"), "--html", page_file)
            # A minute builds neither region 1 nor the inn: those targets fail, and the script says so.
            self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
            self.assertRegex(result.stdout, r"\[1/2 [0-9:]+\] plain +seed [12] +1 game minutes played")
            self.assertRegex(result.stdout, r"\n\[2/2 ")
            with open(page_file) as f:
                page = f.read()
            for section in SECTIONS:
                self.assertIn(">%s</h" % section, page)
            plain = re.search(r'<tr><td><a href="#plain">.*?</tr>', page).group(0)
            self.assertEqual(re.findall(r'class="(pass|fail)"', plain), ["pass", "fail", "fail", "pass", "pass"])

    def test_an_unknown_persona_is_said_before_anything_plays(self):
        if not BINARY:
            self.skipTest("no brumalo binary given")
        with tempfile.TemporaryDirectory() as temp:
            result = run("--brumalo", BINARY, "--personas", "plain,lazy", "--out", temp, "--html", os.path.join(temp, "b.html"))
            self.assertEqual(result.returncode, 2)
            self.assertIn("'lazy' is none of plain, gold, ads, idle, sessions", result.stderr)
            self.assertEqual(os.listdir(temp), [])

    def test_help_names_every_option(self):
        result = run("--help")
        self.assertEqual(result.returncode, 0)
        for option in ("--seeds", "--personas", "--minutes", "--jobs", "--out", "--html", "--docs", "--brumalo", "--from"):
            self.assertIn(option, result.stdout)


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        BINARY = sys.argv.pop(1)
    unittest.main(verbosity=1)
