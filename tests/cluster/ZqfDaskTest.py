#!/usr/bin/python3
# The Dask driver on a local cluster of 4 worker processes over a generated corpus of 2,000
# files (texts, web pages, empty, binary and hidden files, in folders of folders): its output
# file, standard output, notices, statistics and exit status byte for byte those of one zqf-count
# run over the same inputs, for several kinds of output and shapes of the merge tree, against a
# scheduler address and with the local cluster the driver starts itself; its usage errors; and
# its table of zqf-count's options against zqf-count --help.
#   tests/cluster/ZqfDaskTest.py ZQF_COUNT DRIVER
# Exits 77 (skipped) when Dask's distributed scheduler is not installed.
import difflib
import importlib.machinery
import importlib.util
import logging
import os
import random
import re
import subprocess
import sys
import tempfile

try:
    from distributed import Client, LocalCluster
except ImportError:
    print("skipped: python3-distributed is not installed (scripts/install-deps installs it)")
    sys.exit(77)

ZQF_COUNT, DRIVER = sys.argv[1], sys.argv[2]
failures = []


def check(condition, what):
    print(("ok      " if condition else "FAILED  ") + what)
    if not condition:
        failures.append(what)


def make_corpus(root, files=2000):
    """2,000 files in 40 folders of 5 subfolders: mostly text of a vocabulary with Zipf-like
    frequencies, hyphens, apostrophes, numerals, capitals and plurals, and letters outside
    Windows-1252; web pages with markup and entities; C comments in texts; and files the count
    leaves out (empty, binary, hidden)."""
    rng = random.Random(30)
    syllables = [c + v for c in "bcdfghklmnprstvwz" for v in "aeiouy"]
    vocabulary = ["".join(rng.choice(syllables) for _ in range(rng.randint(1, 4)))
                  for _ in range(4000)]
    vocabulary += ["well-known", "don't", "o'clock", "catch22", "x-ray", "Ships", "ships", "Sea",
                   "caf\u00e9", "cafe", "na\u00efve", "stra\u00dfe", "mix", "xiv", "aaa",
                   # letters the default rules cannot hold: each UTF-8 file's notice after the list
                   "dvo\u0159\u00e1k", "\u0142\u00f3d\u017a"]
    weights = [1.0 / (rank + 1) for rank in range(len(vocabulary))]

    def text(words):
        chosen = rng.choices(vocabulary, weights, k=words)
        lines, line = [], []
        for word in chosen:
            if rng.random() < 0.05:
                word = word.capitalize()
            line.append(word)
            if len(line) >= rng.randint(6, 14):
                lines.append(" ".join(line) + rng.choice([".", ",", ";", "!", ""]))
                line = []
        lines.append(" ".join(line))
        return lines

    paths = []
    for number in range(files):
        folder = os.path.join(root, f"part{number % 40:02d}", f"sub{number % 5}")
        os.makedirs(folder, exist_ok=True)
        kind = number % 50
        if kind == 7:
            name, data = f"page{number}.html", (
                "<html><head><title>Title words</title><style>p {color: red}</style></head>"
                "<body><p>" + " ".join(text(60)) + " &amp; caf&eacute; &#233;t&eacute;</p>"
                "<!-- hidden words here --></body></html>\r\n").encode("utf-8")
        elif kind == 13:
            name, data = f"empty{number}.txt", b""
        elif kind == 21:
            name, data = f"binary{number}.dat", bytes(range(256)) * 4
        elif kind == 33:
            name, data = f".hidden{number}.txt", b"hidden words are skipped\r\n"
        elif kind == 41:
            name, data = f"comments{number}.c", ("/* a comment */ " + " ".join(text(80)) +
                                                  " // to the end\r\n").encode("utf-8")
        else:
            encoding = "utf-8" if number % 3 else "cp1252"
            ending = ["\r\n", "\n", "\r\n"][number % 3]
            name = f"text{number}.txt"
            data = ending.join(text(rng.randint(40, 900))).encode(encoding, "replace") + b"\r\n"
        path = os.path.join(folder, name)
        with open(path, "wb") as out:
            out.write(data)
        paths.append(path)
    return paths


def run(args, cwd):
    done = subprocess.run(args, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True)
    return done.returncode, done.stdout, done.stderr


def output_of(args, cwd, output):
    status, out, err = run(args, cwd)
    data = None
    if output and os.path.exists(os.path.join(cwd, output)):
        with open(os.path.join(cwd, output), "rb") as table:
            data = table.read()
        os.remove(os.path.join(cwd, output))
    return status, out, err, data


def compare(name, options, inputs, cwd, driver_options, output=None):
    single = output_of([ZQF_COUNT] + options + inputs, cwd, output)
    split = output_of([sys.executable, DRIVER, "--zqf-count", ZQF_COUNT] + driver_options +
                      options + inputs, cwd, output)
    same = single == split
    if not same:
        for label, a, b in zip(("status", "stdout", "stderr", "output file"), single, split):
            if a == b:
                continue
            if isinstance(a, bytes) and isinstance(b, bytes):
                # The lines that differ, which may lie far into a long text.
                lines = difflib.diff_bytes(difflib.unified_diff, a.splitlines(), b.splitlines(),
                                           b"one run", b"driver", n=1, lineterm=b"")
                print(f"  {label} differs:")
                for line in list(lines)[:40]:
                    print(f"    {line!r:.300}")
            else:
                print(f"  {label} differs:\n    one run: {a!r:.600}\n    driver:  {b!r:.600}")
    check(same, f"{name}: the driver's output is one run's")
    check(single[0] == 0 and (single[1] or single[3]), f"{name}: the run listed words")
    return single


def option_table_matches_help():
    loader = importlib.machinery.SourceFileLoader("zqf_dask", DRIVER)
    spec = importlib.util.spec_from_loader("zqf_dask", loader)
    driver = importlib.util.module_from_spec(spec)
    loader.exec_module(driver)
    help_text = subprocess.run([ZQF_COUNT, "--help"], capture_output=True, text=True).stdout
    flags = set(re.findall(r"^  (-[-a-z]+|-o)\b", help_text, re.MULTILINE))
    flags |= set(re.findall(r"^  -[-a-z]+(?: [A-Z|\"a-z]+)?, (--[-a-z]+)", help_text, re.MULTILINE))
    known = set(driver.ZQF_COUNT_OPTIONS) | driver.ZQF_COUNT_OWN
    check(flags and flags <= known, "every option of zqf-count --help is in the driver's table: " +
          ", ".join(sorted(flags - known)))
    check(set(driver.ZQF_COUNT_OPTIONS) <= flags | {"--no-hyphens"},
          "every option in the driver's table is one of zqf-count --help: " +
          ", ".join(sorted(set(driver.ZQF_COUNT_OPTIONS) - flags - {"--no-hyphens"})))


def main():
    option_table_matches_help()
    with tempfile.TemporaryDirectory(prefix="zqf-dask-test-") as root:
        corpus = os.path.join(root, "corpus")
        make_corpus(corpus)
        check(sum(len(names) for _, _, names in os.walk(corpus)) == 2000,
              "the corpus has 2,000 files")
        with tempfile.TemporaryDirectory(prefix="zqf-dask-test-space-") as space, \
                LocalCluster(n_workers=4, threads_per_worker=1, processes=True,
                             dashboard_address="127.0.0.1:0", silence_logs=logging.ERROR,
                             local_directory=space) as cluster, Client(cluster) as client:
            check(len(client.scheduler_info()["workers"]) == 4, "4 worker processes")
            scheduler = ["--scheduler", cluster.scheduler_address]
            compare("CSV with the files' columns and the statistics",
                    ["--recursive", "--order", "freq", "--output-format", "csv",
                     "--document-frequency", "--per-file=many", "--stats", "-o", "words.csv"],
                    ["corpus"], root, scheduler + ["--shards", "16"], "words.csv")
            compare("the ANSI file in a deep tree of merges",
                    ["--recursive", "--format", "1", "--commas", "--min-frequency", "3",
                     "-o", "words.txt"],
                    ["corpus"], root, scheduler + ["--shards", "23", "--fan-in", "2"],
                    "words.txt")
            compare("other word rules, the listing on standard output",
                    ["--recursive", "--case", "--plurals", "--apostrophes", "--numerals",
                     "--keep-no-vowel", "--relative", "--top", "200", "--stats"],
                    ["corpus"], root, scheduler + ["--shards", "1"])
            compare("a folder without its folders, several inputs, the document frequency",
                    ["--document-frequency", "--order", "freq", "--stats"],
                    ["corpus/part00/sub0", "corpus/part01", "corpus/part02/sub2"], root,
                    scheduler + ["--shards", "13", "--fan-in", "3"])
            compare("the Unicode word mode in JSON with common words",
                    ["--recursive", "--unicode", "--common-words", "en", "--ignore", "mix well",
                     "--output-format", "json", "--per-file", "-o", "words.json"],
                    ["corpus/part03"], root, scheduler + ["--shards", "5"], "words.json")
            one = os.path.relpath(make_one_file(root), root)
            compare("one file, as one run of it", ["--stats", "--document-frequency"], [one],
                    root, scheduler + ["--shards", "4"])
        compare("the driver's own local cluster of 4 workers",
                ["--recursive", "--order", "freq", "--stats", "-o", "words.txt"], ["corpus"],
                root, ["--workers", "4", "--shards", "16"], "words.txt")

        def usage(args, message):
            status, _, err = run([sys.executable, DRIVER, "--zqf-count", ZQF_COUNT] + args, root)
            check(status == 2 and err.decode().startswith("zqf-dask: " + message),
                  f"usage error: {message} ({err.decode().strip()!r})")

        usage(["--partial", "corpus"], "--partial is for zqf-count itself")
        usage(["--concordance", "sea", "corpus"], "--concordance is for zqf-count itself")
        usage(["-o", "corpus/words.txt", "corpus"], "the output file corpus/words.txt is in")
        usage(["-"], "standard input (-) cannot be counted")
        usage(["--shards", "0", "corpus"], "--shards takes a whole number from 1 up")
        usage(["--bogus", "corpus"], "unknown option --bogus")
    if failures:
        print(f"{len(failures)} failed")
        return 1
    return 0


def make_one_file(root):
    path = os.path.join(root, "one.txt")
    with open(path, "w", encoding="utf-8") as out:
        out.write("The sea, the sea and the harbour; ships at sea.\r\n" * 50)
    return path


if __name__ == "__main__":
    sys.exit(main())
