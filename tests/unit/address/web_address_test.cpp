#include "address/AddressPath.h"
#include "address/DomainNames.h"
#include "address/NumberHosts.h"
#include "address/PercentSets.h"
#include "address/WebAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace nv {
namespace {

std::string hrefOf(std::string_view text, std::string_view base = {},
                   std::string_view charset = {}) {
    const auto from = WebAddress::parsed(base);
    const auto address = WebAddress::parsed(text, from ? &*from : nullptr, charset);
    return address ? address->href() : "fails";
}

std::string repeated(std::string_view text, std::size_t count) {
    std::string all;
    all.reserve(text.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        all += text;
    return all;
}

constexpr std::string_view kPage = "https://user:word@www.example.org:8080/a/b/page.html?q=1#top";

TEST(WebAddress, hasTheStandardsParts) {
    const auto address = WebAddress::parsed(kPage);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->scheme(), "https");
    EXPECT_EQ(address->username(), "user");
    EXPECT_EQ(address->password(), "word");
    EXPECT_EQ(address->host(), "www.example.org");
    EXPECT_TRUE(address->hasHost());
    EXPECT_EQ(address->port(), 8080);
    EXPECT_EQ(address->path(), "/a/b/page.html");
    EXPECT_EQ(address->query(), "q=1");
    EXPECT_EQ(address->fragment(), "top");
    EXPECT_TRUE(address->isSpecial());
    EXPECT_FALSE(address->hasOpaquePath());
    EXPECT_EQ(address->href(), kPage);
    EXPECT_EQ(address->withoutFragment(), kPage.substr(0, kPage.find('#')));
    EXPECT_EQ(address->upToPath(), kPage.substr(0, kPage.find('?')));
    EXPECT_EQ(address->origin(), "https://www.example.org:8080");
}

TEST(WebAddress, resolvesReferencesOfAPage) {
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"logo.png", "/a/b/logo.png"},
        {"../logo.png", "/a/logo.png"},
        {"../../../../logo.png", "/logo.png"},
        {"./logo.png", "/a/b/logo.png"},
        {"/logo.png?v=2#x", "/logo.png?v=2#x"},
        {"?v=2", "/a/b/page.html?v=2"},
        {"#x", "/a/b/page.html?q=1#x"},
        {"", "/a/b/page.html?q=1"},
        {"\\pics\\logo.png", "/pics/logo.png"},
        {" lo\ngo.p\tng ", "/a/b/logo.png"},
        {"a b/\xC3\xA9.png", "/a/b/a%20b/%C3%A9.png"},
        {"%2e%2E/x", "/a/x"},
        {"b/..", "/a/b/"},
        {"https:x.png", "/a/b/x.png"},
    };
    for (const auto &[reference, expected] : cases)
        EXPECT_EQ(hrefOf(reference, kPage),
                  "https://user:word@www.example.org:8080" + std::string(expected))
            << reference;
    EXPECT_EQ(hrefOf("//cdn.example.net/x.css", kPage), "https://cdn.example.net/x.css");
    EXPECT_EQ(hrefOf("http:x.png", kPage), "http://x.png/");
    EXPECT_EQ(hrefOf("x.png", "data:text/html,x"), "fails");
    EXPECT_EQ(hrefOf("#x", "data:text/html,x"), "data:text/html,x#x");
    EXPECT_EQ(hrefOf("x.png"), "fails");
    EXPECT_EQ(hrefOf(""), "fails");
}

TEST(WebAddress, knowsPathsOfFiles) {
    EXPECT_EQ(hrefOf("C|\\a\\..\\..\\b.htm", "file:///"), "file:///C:/b.htm");
    EXPECT_EQ(hrefOf("/x", "file:///C:/a/b"), "file:///C:/x");
    EXPECT_EQ(hrefOf("/D:/x", "file:///C:/a/b"), "file:///D:/x");
    EXPECT_EQ(hrefOf("file://localhost/x"), "file:///x");
    EXPECT_EQ(hrefOf("file://server/share/x"), "file://server/share/x");
    EXPECT_EQ(hrefOf("//server/x", "file:///C:/a"), "file://server/x");
}

TEST(WebAddress, writesHostsInOneForm) {
    EXPECT_EQ(hrefOf("http://0x7f.1/"), "http://127.0.0.1/");
    EXPECT_EQ(hrefOf("http://[2001:DB8:0:0:0:0:0:1]:80/"), "http://[2001:db8::1]/");
    EXPECT_EQ(hrefOf("http://[::ffff:1.2.3.4]/"), "http://[::ffff:102:304]/");
    EXPECT_EQ(hrefOf("http://B\xC3\xBC"
                     "cher.DE/"),
              "http://xn--bcher-kva.de/");
    EXPECT_EQ(hrefOf("http://%42%C3%BC"
                     "cher.de/"),
              "http://xn--bcher-kva.de/");
    EXPECT_EQ(hrefOf("about:blank"), "about:blank");
    EXPECT_EQ(hrefOf("app://Some.Host/%zz"), "app://Some.Host/%zz");
}

TEST(WebAddress, isNoneForHostsThatCantBe) {
    for (const std::string_view host : {"",
                                        "a b",
                                        "a%00b",
                                        "a%b",
                                        "[::1",
                                        "::1",
                                        "[1::2::3]",
                                        "[1:2:3:4:5:6:7:8:9]",
                                        "[1:2:3:4:5:6:7:8::]",
                                        "[::1.2.3]",
                                        "[::01.2.3.4]",
                                        "1.2.3.4.5",
                                        "256.1.1.1",
                                        "1.2.3.08",
                                        "4294967296",
                                        "x:65536",
                                        "x:8a",
                                        "xn--a.\xC3\x9F",
                                        "\xFF.org",
                                        "a@",
                                        "\xC2\xAD"})
        EXPECT_EQ(hrefOf("http://" + std::string(host) + "/"), "fails") << host;
}

TEST(WebAddress, hasNoRoomForAPathThatLooksLikeAHost) {
    EXPECT_EQ(hrefOf("/.//x", "web+demo:/a"), "web+demo:/.//x");
    EXPECT_EQ(hrefOf("web+demo:/.//not-a-host/"), "web+demo:/.//not-a-host/");
}

TEST(WebAddress, keepsOpaquePaths) {
    const auto mail = WebAddress::parsed("MAILTO:Some One@example.org?subject=a b");
    ASSERT_TRUE(mail);
    EXPECT_TRUE(mail->hasOpaquePath());
    EXPECT_FALSE(mail->hasHost());
    EXPECT_EQ(mail->host(), "");
    EXPECT_EQ(mail->href(), "mailto:Some One@example.org?subject=a%20b");
    EXPECT_EQ(mail->origin(), "null");
}

TEST(WebAddress, hasTheOriginOfABlob) {
    const auto originOf = [](std::string_view text) { return WebAddress::parsed(text)->origin(); };
    EXPECT_EQ(originOf("blob:https://example.org/1-2-3"), "https://example.org");
    EXPECT_EQ(originOf("blob:blob:https://example.org/"), "null");
    EXPECT_EQ(originOf("blob:" + repeated("blob:", 100000) + "x"), "null");
    EXPECT_EQ(originOf("file:///x"), "null");
}

TEST(WebAddress, encodesAQueryAsItsPageWasWritten) {
    constexpr std::string_view kReference = "?a=\xC3\xA4&b=\xE2\x82\xAC#\xC3\xA4";
    const auto queryIn = [&](std::string_view charset) {
        return hrefOf(kReference, "https://example.org/p", charset);
    };
    const std::string utf8 = "https://example.org/p?a=%C3%A4&b=%E2%82%AC#%C3%A4";
    for (const std::string_view charset :
         {"", "utf-8", "UTF-8", "utf-16le", "utf-7", "nobody-knows", "../x", "ibm-037"})
        EXPECT_EQ(queryIn(charset), utf8) << charset;
    EXPECT_EQ(queryIn(repeated("x", 5000)), utf8);
    EXPECT_EQ(queryIn("ISO-8859-1"), "https://example.org/p?a=%E4&b=%80#%C3%A4");
    EXPECT_EQ(queryIn("windows-1252"), "https://example.org/p?a=%E4&b=%80#%C3%A4");
    EXPECT_EQ(queryIn("iso-8859-2"), "https://example.org/p?a=%E4&b=%26%238364%3B#%C3%A4");
    EXPECT_EQ(queryIn("koi8-r"), "https://example.org/p?a=%26%23228%3B&b=%26%238364%3B#%C3%A4");
    EXPECT_EQ(hrefOf("?\xE6\x97\xA5", "https://example.org/p", "shift_jis"),
              "https://example.org/p?%93%FA");
    EXPECT_EQ(hrefOf("?\xF0\x9F\x98\x80", "https://example.org/p", "gbk"),
              "https://example.org/p?%26%23128512%3B");
    EXPECT_EQ(hrefOf("?\xE6\x97\xA5\xF0\x9F\x98\x80x", "https://example.org/p", "iso-2022-jp"),
              "https://example.org/p?%1B$BF|%1B(B%26%23128512%3Bx");
    EXPECT_EQ(hrefOf("wss://example.org/?\xC3\xA4", {}, "windows-1252"),
              "wss://example.org/?%C3%A4");
    EXPECT_EQ(hrefOf("app://example.org/?\xC3\xA4", {}, "windows-1252"),
              "app://example.org/?%C3%A4");
}

TEST(WebAddress, readsBytesThatAreNoTextAsReplacements) {
    EXPECT_EQ(hrefOf("/\xFF\xC3x", "https://example.org/"),
              "https://example.org/%EF%BF%BD%EF%BF%BDx");
    EXPECT_EQ(hrefOf(std::string_view("/a\0b", 4), "https://example.org/"),
              "https://example.org/a%00b");
}

TEST(WebAddress, isNoneBeyondTheLimit) {
    const std::string longest = "https://example.org/" + repeated("x", kMaxAddressBytes - 20);
    EXPECT_EQ(hrefOf(longest), longest);
    EXPECT_EQ(hrefOf(longest + "x"), "fails");
}

// Each would take minutes if a step looked at all of the text again.
TEST(WebAddress, takesTimeThatGrowsWithTheText) {
    const std::size_t count = kMaxAddressBytes / 8;
    const std::string site = "https://example.org/";
    EXPECT_EQ(hrefOf(site + repeated("a/../", count)), site);
    EXPECT_EQ(hrefOf(site + repeated("../", count), site + repeated("a/", count)), site);
    EXPECT_EQ(hrefOf("https:" + repeated("/", count) + "example.org"), site);
    EXPECT_EQ(hrefOf("https://" + repeated("@", count) + "example.org/"),
              "https://" + repeated("%40", count - 1) + "@example.org/");
    EXPECT_EQ(hrefOf("https://" + repeated("1.", count)), "fails");
    EXPECT_EQ(hrefOf("https://" + repeated("[", count)), "fails");
    EXPECT_EQ(hrefOf("https://[" + repeated(":0", count) + "]"), "fails");
    EXPECT_EQ(hrefOf("https://" + repeated("\xC3\xA9", count)), "fails");
    EXPECT_EQ(hrefOf("https://x:" + repeated("0", count)), site.substr(0, 8) + "x:0/");
    EXPECT_EQ(hrefOf(repeated("\t", count) + site + repeated("\n", count)), site);
    EXPECT_EQ(hrefOf("x:" + repeated(" ", count) + "x"), "x:" + repeated(" ", count) + "x");
    const auto query =
        WebAddress::parsed(site + "?" + repeated("\xE2\x80\xA0", count), nullptr, "iso-8859-2");
    ASSERT_TRUE(query);
    EXPECT_EQ(query->query()->size(), count * std::string_view("%26%238224%3B").size());
}

TEST(AddressPath, keepsADrive) {
    std::string path = "/C:/x";
    shortenPath(path, true);
    EXPECT_EQ(path, "/C:");
    shortenPath(path, true);
    EXPECT_EQ(path, "/C:");
    shortenPath(path, false);
    shortenPath(path, false);
    EXPECT_EQ(path, "");
}

TEST(PercentSets, undoEscapesAsBytes) {
    EXPECT_EQ(bytesOfEscapes("%41%zz%4%00%ff%"), std::string("A%zz%4\0\xFF%", 9));
    EXPECT_EQ(percentEncoded("a^'`\x7F", PercentSet::path), "a%5E'%60%7F");
    EXPECT_EQ(percentEncoded("a^'`", PercentSet::specialQuery), "a^%27`");
}

TEST(DomainNames, takesMappingsOfUnicodeToday) {
    EXPECT_EQ(asciiDomain("\xE1\xBA\x9E.com"), "xn--zca.com");
    EXPECT_EQ(asciiDomain("look\xE1\xA0\x8Eout.net"), "lookout.net");
    EXPECT_EQ(asciiDomain("XN--A"), "xn--a");
    EXPECT_EQ(readableDomain("www.XN--bcher-kva.de"), "www.b\u00FCcher.de");
    for (const char *name : {"www.example", "", "xn--a", "xn--.de"})
        EXPECT_EQ(readableDomain(name), std::nullopt) << name;
    EXPECT_EQ(readableDomain(repeated("xn--bcher-kva.", 2000)), std::nullopt);
    EXPECT_EQ(asciiDomain(repeated("\xC3\xA9", 2000)), std::nullopt);
}

TEST(NumberHosts, knowWhatCanOnlyBeANumber) {
    for (const std::string_view host : {"1", "a.1", "a.0x", "a.0xF.", "09"})
        EXPECT_TRUE(endsInNumber(host)) << host;
    for (const std::string_view host : {".", "a", "1.a", "1..", "0xg"})
        EXPECT_FALSE(endsInNumber(host)) << host;
    EXPECT_EQ(ipv6Host("1:2:3:4:5:6:7::"), "[1:2:3:4:5:6:7:0]");
    EXPECT_EQ(ipv6Host("0:1:0:0:1:0:0:0"), "[0:1:0:0:1::]");
    EXPECT_EQ(ipv6Host("::1:2:3:4:5:6:7:8"), std::nullopt);
    EXPECT_EQ(ipv6Host(""), std::nullopt);
}

} // namespace
} // namespace nv
