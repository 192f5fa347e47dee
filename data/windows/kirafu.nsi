; The Windows installer of Kirafu: kirafu.exe and kirafu-cli.exe in Program Files\Kirafu, a
; Start-menu entry for every user, an entry in the system's list of installed programs (with
; version, publisher, icon and size), and an uninstaller that takes all of it away again. Silent
; with /S, for both.
; The build passes VERSION, KIRAFU_EXE, KIRAFU_CLI_EXE, KIRAFU_ICON and OUTFILE (makensis -D).
Unicode true
; 64-bit programs, installed by a 64-bit installer.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include "FileFunc.nsh"

!define PRODUCT "キラフ（Kirafu）"
!define PUBLISHER "Kirafu developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kirafu"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
Icon "${KIRAFU_ICON}"
UninstallIcon "${KIRAFU_ICON}"
InstallDir "$PROGRAMFILES64\Kirafu"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Kirafu"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; The installer speaks the program's language.
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Japanese.nlf"

Section "Kirafu"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "/oname=kirafu.exe" "${KIRAFU_EXE}"
  File "/oname=kirafu-cli.exe" "${KIRAFU_CLI_EXE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\kirafu.exe" "" "$INSTDIR\kirafu.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kirafu.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size the list of programs shows, in KiB: what was installed into the folder.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; The baselines and logs live on the drives surveyed, in their own Kirafu folders: the
; uninstaller leaves them alone.
Section "Uninstall"
  SetShellVarContext all
  Delete "$INSTDIR\kirafu.exe"
  Delete "$INSTDIR\kirafu-cli.exe"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
