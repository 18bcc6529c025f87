#!/usr/bin/perl
# Prints the XMP tags that exiftool (Image::ExifTool::XMP, Debian's libimage-exiftool-perl)
# knows in the schemas named on the command line by prefix, one tab-separated line per tag:
#   <namespace URI> <property name> <writable> <list kind> <structure>
# writable is exiftool's value format ("string" when the table names none), the list kind
# "Seq", "Bag", "Alt" or "-", the structure "struct" when the tag holds one, otherwise "-".
use strict;
use warnings;
use Image::ExifTool;
use Image::ExifTool::XMP;
require 'Image/ExifTool/XMP2.pl';

no strict 'refs';
for my $prefix (@ARGV) {
    my $table = \%{"Image::ExifTool::XMP::$prefix"};
    my $uri = $Image::ExifTool::XMP::nsURI{$prefix};
    die "exiftool knows no schema $prefix\n" unless $uri && %$table;
    for my $id (sort keys %$table) {
        my $info = $table->{$id};
        next unless ref $info eq 'HASH';
        next if $id =~ /^(GROUPS|NAMESPACE|NOTES|TABLE_DESC|WRITE_PROC|CHECK_PROC|PRIORITY)$/;
        my $writable = $info->{Writable} // 'string';
        my $list = $info->{List} // '-';
        $list = 'Bag' if $list eq '1';
        my $struct = $info->{Struct} ? 'struct' : '-';
        print join("\t", $uri, $id, $writable, $list, $struct), "\n";
    }
}
